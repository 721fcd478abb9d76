// A due notice reaches the session's notification service: a stub service on a private bus
// (ctest runs this under dbus-run-session with VQ_PRIVATE_BUS=1; elsewhere it is skipped, so it
// never talks to the player's own session).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <gio/gio.h>

#include "platform/Notices.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

const char* const kIntrospection =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
    "<arg type='u' direction='out'/></method></interface></node>";

// org.freedesktop.Notifications on its own connection and thread; keeps what it was sent.
class StubNotificationService {
public:
    StubNotificationService() {
        thread_ = std::thread([this] { Run(); });
        while (!ready_ && !failed_) std::this_thread::yield();
    }
    ~StubNotificationService() {
        if (loop_) g_main_loop_quit(loop_);
        thread_.join();
    }
    bool Ready() const { return ready_; }
    std::vector<std::pair<std::string, std::string>> Received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    void Run() {
        GMainContext* context = g_main_context_new();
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
        GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
        if (!bus || !info) {
            failed_ = true;
            return;
        }
        static const GDBusInterfaceVTable vtable{&StubNotificationService::OnCall, nullptr, nullptr, {}};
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
            g_variant_get_child(parameters, 0, "&s", &app);
            g_variant_get_child(parameters, 1, "u", &replaces);
            g_variant_get_child(parameters, 2, "&s", &icon);
            g_variant_get_child(parameters, 3, "&s", &summary);
            g_variant_get_child(parameters, 4, "&s", &body);
            {
                std::lock_guard<std::mutex> lock(stub->mutex_);
                stub->received_.push_back({summary ? summary : "", body ? body : ""});
            }
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 7u));
        }
    }

    std::thread thread_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> failed_{false};
    GMainLoop* loop_ = nullptr;
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> received_;
};

class NoticeBus : public vqtest::EngineTest {
protected:
    void SetUp() override {
        if (!std::getenv("VQ_PRIVATE_BUS")) GTEST_SKIP() << "runs only on a private bus (dbus-run-session)";
        EngineTest::SetUp();
        Notices::Reset();
        Notices::UseBackend(nullptr);  // the desktop one
    }
    void TearDown() override {
        if (!std::getenv("VQ_PRIVATE_BUS")) return;
        Notices::Reset();
        Notices::UseRecordingBackend();
        EngineTest::TearDown();
    }
};

} // namespace

TEST_F(NoticeBus, ADueNoticeReachesTheSessionsNotificationService) {
    StubNotificationService stub;
    ASSERT_TRUE(stub.Ready());
    Notices::Schedule({0, "Velloquin", "Food is no longer.", 1000, "channelId"});
    Notices::Schedule({1, "Velloquin", "later", 5000, "channelId"});
    Notices::Poll(2000);
    Notices::Poll(3000);  // once
    const auto got = stub.Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, "Velloquin");
    EXPECT_EQ(got[0].second, "Food is no longer.");
}
