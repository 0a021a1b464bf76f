/*
 * Writes one syllable record as JSON through a field table, or as a one-line text built by hand.
 */
#include "entity/sy_py_bean.h"

#include "generated/json/base/record_io.h"

using records::field;

template <>
struct records::RecordFields<SyPyBean> {
    // toJson takes its fields from here, while toString lists them itself, so a new member has to
    // be added in both places.
    static constexpr auto fields = std::tuple{
        field("sm", &SyPyBean::sm),           field("ym", &SyPyBean::ym),
        field("ym1", &SyPyBean::ym1),         field("ym2", &SyPyBean::ym2),
        field("smIndex", &SyPyBean::smIndex), field("ymIndex", &SyPyBean::ymIndex),
        field("py", &SyPyBean::py),
    };
};

nlohmann::ordered_json SyPyBean::toJson() const {
    return records::write(*this);
}

// An index of -1 is printed as it stands, and an empty initial leaves nothing after its label.
QString SyPyBean::toString() const {
    return QStringLiteral("SyPyBean(sm: ") + sm + QStringLiteral(" ,ym: ") + ym +
           QStringLiteral(" ,ym1: ") + ym1 + QStringLiteral(", ym2: ") + ym2 +
           QStringLiteral(" ,smIndex: ") + QString::number(smIndex) +
           QStringLiteral(" ,ymIndex: ") + QString::number(ymIndex) + QStringLiteral(" ,py: ") +
           py + QStringLiteral(")");
}
