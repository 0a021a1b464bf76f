#include "new/model/secret_book_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<SecretBookModel> {
    static constexpr auto fields = std::tuple{
        field("tg", &SecretBookModel::tg),       field("tg1", &SecretBookModel::tg1),
        field("zyyd", &SecretBookModel::zyyd),   field("sltz", &SecretBookModel::sltz),
        field("title", &SecretBookModel::title),
    };
};

RECORD_JSON_IO(SecretBookModel)
