// GLib's headers name struct members "signals", which Qt's keyword macro would rewrite: this
// file includes no Qt header.
#include "lib_audio_record/media_tls_trust.h"

#include <gio/gio.h>

std::string trustGlibTlsAuthorities(const std::string& pemFile) {
    GTlsBackend* backend = g_tls_backend_get_default();
    if (pemFile.empty()) {
        g_tls_backend_set_default_database(backend, nullptr);
        return {};
    }
    GError* error = nullptr;
    GTlsDatabase* database = g_tls_file_database_new(pemFile.c_str(), &error);
    if (!database) {
        std::string reason = error ? error->message : "no TLS backend";
        g_clear_error(&error);
        return reason;
    }
    g_tls_backend_set_default_database(backend, database);
    g_object_unref(database);
    return {};
}
