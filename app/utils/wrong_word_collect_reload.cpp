#include "utils/wrong_word_collect_reload.h"

#include "database/wrong_word_dao.h"
#include "framework/app_context.h"
#include "utils/clog.h"

std::optional<WrongWord> reloadResultWrongWord(bool hasWrongWord,
                                               const std::optional<WrongWord>& shown) {
    if (!hasWrongWord || !shown || !shown->id) {
        return std::nullopt;
    }
    std::optional<WrongWord> row =
        WrongWordDao(appContext().database()).getWrongWordById(*shown->id);
    if (row) {
        clog(QStringLiteral("refreshWrongWord wrong_word ") +
             QString::number(row->correctCount.value_or(0)) + u' ' +
             QString::number(row->testCount.value_or(0)));
    }
    return row;
}
