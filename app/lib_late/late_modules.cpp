/*
 * Turns a LateEntry into a function pointer. The enum value indexes both the table of files and
 * symbols and the slots of loaded modules, which live in the app context's state, so table, slots
 * and enum must keep the same order and length.
 */
#include "lib_late/late_modules.h"

#include <QDebug>
#include <array>
#include <memory>

#include "framework/app_context.h"
#include "platform/data_module.h"

namespace {

struct LateModuleFile {
    const char* fileName;
    const char* name;
    const char* symbol;
};

// In the order of LateEntry.
constexpr std::array<LateModuleFile, 5> kLateModuleFiles{{
    {SONARA_SCORE_CHART_MODULE, "chart", "create_score_chart_canvas"},
    {SONARA_LOTTIE_MODULE, "animation", "load_lottie_animation"},
    {SONARA_QR_ENCODING_MODULE, "QR code", "encode_qr_symbol"},
    {SONARA_HTML_TITLE_MODULE, "HTML", "read_html_title"},
    {SONARA_SVG_PICTURE_MODULE, "SVG", "load_svg_picture"},
}};

struct LateModuleSlots {
    // Each made at its first use; QLibrary never unloads a module.
    std::array<std::unique_ptr<runtime::DataModule>, kLateModuleFiles.size()> modules;
};

}  // namespace

QFunctionPointer resolveLateEntry(LateEntry entry, QString* error) {
    const auto index = static_cast<std::size_t>(entry);
    const LateModuleFile& file = kLateModuleFiles[index];
    std::unique_ptr<runtime::DataModule>& module =
        AppContext::current("The late modules").state<LateModuleSlots>().modules[index];
    // htmlTitle has index 3: its first call fills slot 3, and later calls only resolve the symbol
    // again.
    if (!module) {
        module = std::make_unique<runtime::DataModule>(
            runtime::DataModule::inProgramData(QString::fromLatin1(file.fileName)),
            QString::fromLatin1(file.name));
    }
    const QFunctionPointer function = module->resolve(file.symbol);
    // The slot stays filled after a failure, so the next call asks the same DataModule again.
    if (!function) {
        qWarning().noquote() << module->error();
        if (error) {
            *error = module->error();
        }
    }
    return function;
}
