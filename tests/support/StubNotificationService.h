/*
 * Plays the desktop's notification service inside the test process, so a test can read back the
 * text and image fields of each Notify call. The constructor starts a thread that connects to the
 * bus, exports the object, claims the name and then serves calls from a GLib main loop; it returns
 * only when this has worked or failed. Calls are recorded on that thread and read from the test's
 * thread, with one mutex between them. The destructor stops the loop and joins the thread.
 */
#pragma once
// A stub org.freedesktop.Notifications on the session bus (a private one: dbus-run-session),
// on its own connection and thread; keeps every notice it was sent.
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gio/gio.h>

namespace vqtest {

// GDBus checks a call's arguments against this signature before OnCall runs, so the child indexes
// used there (3 summary, 4 body, 6 hints) depend on this order.
inline const char* const kNotificationsIntrospection =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
    "<arg type='u' direction='out'/></method></interface></node>";

class StubNotificationService {
public:
    StubNotificationService() {
        // Started in the body, not the initializer list: thread_ is declared first, and Run uses
        // members that are built after it.
        thread_ = std::thread([this] { Run(); });
        while (!ready_ && !failed_) std::this_thread::yield();
    }
    ~StubNotificationService() {
        // loop_ is null when the setup failed; Run has then returned by itself and only the join
        // is left.
        if (loop_) g_main_loop_quit(loop_);
        thread_.join();
    }
    bool Ready() const { return ready_; }
    struct Shown {
        std::string summary, body, icon, imagePath;
    };
    // Hands out a copy, so the caller can walk it while more notices arrive.
    std::vector<Shown> Received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    void Run() {
        GMainContext* context = g_main_context_new();
        // GDBus delivers calls to the context that is the thread's default at registration. This
        // must come first, or they would go to the global context, which this thread does not run.
        g_main_context_push_thread_default(context);
        GError* error = nullptr;
        const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        GDBusConnection* bus = address ? g_dbus_connection_new_for_address_sync(
                                             address,
                                             static_cast<GDBusConnectionFlags>(
                                                 G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                             nullptr, nullptr, &error)
                                       : nullptr;
        GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kNotificationsIntrospection, nullptr);
        if (!bus || !info) {
            failed_ = true;
            return;
        }
        static const GDBusInterfaceVTable vtable{&StubNotificationService::OnCall, nullptr, nullptr, {}};
        // Exported before the name is claimed, so whoever sees the name finds the object; `this`
        // comes back as `self` in OnCall.
        g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", info->interfaces[0], &vtable, this,
                                          nullptr, nullptr);
        GVariant* reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
            2000, nullptr, nullptr);
        if (!reply) {
            failed_ = true;
            return;
        }
        g_variant_unref(reply);
        loop_ = g_main_loop_new(context, FALSE);
        // Set after loop_, so a constructor that sees the flag leaves a loop_ the destructor can
        // use.
        ready_ = true;
        g_main_loop_run(loop_);
        g_main_loop_unref(loop_);
        g_dbus_node_info_unref(info);
        g_object_unref(bus);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }
    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        auto* stub = static_cast<StubNotificationService*>(self);
        if (std::string(method) == "Notify") {
            const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
            guint32 replaces = 0;
            // "&s" borrows from `parameters`: nothing to free, but the text must be copied before
            // the call ends.
            g_variant_get_child(parameters, 0, "&s", &app);
            g_variant_get_child(parameters, 1, "u", &replaces);
            g_variant_get_child(parameters, 2, "&s", &icon);
            g_variant_get_child(parameters, 3, "&s", &summary);
            g_variant_get_child(parameters, 4, "&s", &body);
            GVariant* hints = g_variant_get_child_value(parameters, 6);
            const gchar* image = nullptr;
            // Without an "image-path" string `image` stays null and is stored as "". It points
            // into `hints`, which is therefore released only after the copy.
            g_variant_lookup(hints, "image-path", "&s", &image);
            {
                std::lock_guard<std::mutex> lock(stub->mutex_);
                stub->received_.push_back({summary ? summary : "", body ? body : "", icon ? icon : "", image ? image : ""});
            }
            g_variant_unref(hints);
            // Answered after the notice is stored, so a sender that has its reply will find it in
            // Received(). Every notice gets the same id, 7.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 7u));
        }
    }

    std::thread thread_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> failed_{false};
    GMainLoop* loop_ = nullptr;
    std::mutex mutex_;
    std::vector<Shown> received_;
};

} // namespace vqtest
