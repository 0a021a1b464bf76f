/*
 * Writes the paging values under the fixed keys "page" and "size".
 */
#include "new/base/base_refresh_load_controller.h"

#include <nlohmann/json.hpp>

void putPagingParameters(DataBuild& data, int page, int size) {
    data.put(QStringLiteral("page"), page);
    data.put(QStringLiteral("size"), size);
}
