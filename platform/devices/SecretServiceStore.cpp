/*
 * Keeps secrets as items in the desktop's secret service through libsecret's blocking calls.
 * Connect decides whether the service can be used, and the object it returns holds no connection
 * of its own. Store, Remove and Lookup identify an item by the same schema and "connection"
 * attribute, so they must agree on both.
 */
#include "platform/devices/SecretServiceStore.h"

#include <libsecret/secret.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// The schema is static because libsecret is handed a pointer to it on each call. Its name is part
// of the match, so renaming it would hide items stored before.
const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "org.vellino.ConnectionPassword",
        SECRET_SCHEMA_NONE,
        {{"connection", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

// Without a session bus, GDBus would try to start one through X11: look before asking.
bool SessionBusRuns() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0;
}

// Takes ownership of the error and frees it; the pointer is only tested afterwards, not followed.
bool Succeeded(gboolean ok, GError* error) {
    if (error)
        g_error_free(error);
    return ok && !error;
}

}  // namespace

std::unique_ptr<CSecretServiceStore> CSecretServiceStore::Connect() {
    if (!SessionBusRuns())
        return nullptr;
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (error)
        g_error_free(error);
    if (!service)
        return nullptr;
    // Only the answer mattered: the password calls find the default service themselves, so this
    // reference can go.
    g_object_unref(service);
    return std::unique_ptr<CSecretServiceStore>(new CSecretServiceStore);
}

bool CSecretServiceStore::Store(const CString& key, const CString& secret) {
    GError* error = nullptr;
    const std::string k = key.utf8_string();
    const std::string label = "Vellino database password";
    const gboolean ok = secret_password_store_sync(
        Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.utf8_string().c_str(), nullptr,
        &error, "connection", k.c_str(), nullptr);
    return Succeeded(ok, error);
}

bool CSecretServiceStore::Remove(const CString& key) {
    GError* error = nullptr;
    const std::string k = key.utf8_string();
    // The return value only tells whether an item was removed. It is ignored, so removing an
    // absent key succeeds and only an error gives false.
    secret_password_clear_sync(Schema(), nullptr, &error, "connection", k.c_str(), nullptr);
    return Succeeded(TRUE, error);
}

std::optional<CString> CSecretServiceStore::Lookup(const CString& key) {
    GError* error = nullptr;
    const std::string k = key.utf8_string();
    gchar* secret =
        secret_password_lookup_sync(Schema(), nullptr, &error, "connection", k.c_str(), nullptr);
    if (error)
        g_error_free(error);
    // Null stands for a missing item as well as a failed call, so callers can't tell the two
    // apart.
    if (!secret)
        return std::nullopt;
    const CString result = CString::FromUTF8(secret);
    // The text is copied first, as this call wipes and frees libsecret's buffer.
    secret_password_free(secret);
    return result;
}
