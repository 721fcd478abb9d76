#pragma once
// The user-and-purchase-server client: one request per controller, polled once a frame on a
// persistent host object "Json Thread" (one per reply type), so requests survive scene loads.
//
//   VQ::Json::JsonController<UserJson> c(VQ::Url::User("Login"),
//       [](const UserJson& reply) { ... }, [] { ... }, {"generateId", id, "appVer", ver, "model", model});
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/Debug.h"
#include "online/FormValue.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Object.h"

namespace VQ::Json {

// The reply envelope of the user and purchase server; base of every reply type of this client.
struct JsonBase {
    bool eof = false;
    std::string error;
    std::string serverDateTime;

    static const Platform::FieldTable<JsonBase>& Fields() {
        static const Platform::FieldTable<JsonBase> t = EnvelopeFields<JsonBase>();
        return t;
    }
    // The envelope's fields for a derived reply type, followed by its own:
    //   static const FieldTable<UserJson>& Fields() {
    //       static const auto t = JsonBase::With<UserJson>({Platform::F("user", &UserJson::user)}); return t; }
    template <class D>
    static Platform::FieldTable<D> EnvelopeFields() {
        return {Platform::F<D, bool>("eof", &D::eof), Platform::F<D, std::string>("error", &D::error),
                Platform::F<D, std::string>("serverDateTime", &D::serverDateTime)};
    }
    template <class D>
    static Platform::FieldTable<D> With(std::initializer_list<Platform::FieldDef<D>> own) {
        auto t = EnvelopeFields<D>();
        t.insert(t.end(), own.begin(), own.end());
        return t;
    }
};

enum class JsonConnectionStatus {
    Connecting = 0, Success = 1, Failure = 2, Error = 3, WWWError = 4, JsonLack = 5,
    JsonDeserializationFailure = 6, TimeOut = 7
};
const char* ToString(JsonConnectionStatus s);

// The empty behaviour of a "Json Thread" host.
class JsonThread : public Platform::Behaviour {};

namespace detail {
// What a controller and its routine share; the routine keeps it alive while it runs.
struct ControllerState {
    bool IsComplete = false;
    JsonConnectionStatus CurrentStatus = JsonConnectionStatus::Connecting;
    std::string Log;
    std::string url;
    std::optional<float> timeLimit;
    Morva::FormPairs pairs;
    std::shared_ptr<Platform::HttpRequest> www;
};
// A persistent "Json Thread" host, made when `host` is empty.
JsonThread* HostFor(Platform::Ref<JsonThread>& host);
// The form of a pair list; nullopt for an empty or odd list (then a GET).
std::optional<std::vector<Platform::FormField>> BuildForm(const Morva::FormPairs& pairs);
void StartTransfer(ControllerState& s);
// "Url : ..." and the HTTP status and length, or the transfer's error; never the reply text.
std::string Summary(const ControllerState& s);
void Finish(ControllerState& s);  // writes Log and its log line
bool TimedOut(const ControllerState& s, Platform::MonotonicClock::TimePoint start);
void LogTimeOut(ControllerState& s);
bool IsJsonShaped(const Platform::HttpRequest& www);
} // namespace detail

template <class T>
class JsonController {
public:
    using SuccessCallback = std::function<void(const T&)>;
    using FailureCallback = std::function<void()>;

    static constexpr float DefaultTimeLimit = 30.0f;

    JsonController(const std::string& url, SuccessCallback success, FailureCallback failure,
                   const Morva::FormPairs& pairs = {})
        : JsonController(url, std::optional<float>(DefaultTimeLimit), std::move(success), std::move(failure), pairs) {}

    JsonController(const std::string& url, std::optional<float> timeLimit, SuccessCallback success,
                   FailureCallback failure, const Morva::FormPairs& pairs = {})
        : state_(std::make_shared<detail::ControllerState>()) {
        if (url.empty()) {
            Debug::LogError("urlが設定されていません。");
            return;
        }
        state_->url = url;
        state_->timeLimit = timeLimit;
        state_->pairs = pairs;
        JsonThread* host = detail::HostFor(Host());
        if (!host) return;
        host->StartRoutine(Run(state_, std::move(success), std::move(failure)));
    }

    bool IsComplete() const { return state_->IsComplete; }
    // The request writes the player's record or identity: a quit waits a little for it.
    void FinishBeforeQuit() const {
        if (state_->www) state_->www->FinishBeforeExit();
    }
    JsonConnectionStatus CurrentStatus() const { return state_->CurrentStatus; }
    const std::string& Log() const { return state_->Log; }

    // The host of this reply type ("Json Thread"), empty before the first request.
    static Platform::Ref<JsonThread>& Host() {
        static Platform::Ref<JsonThread> host;
        return host;
    }

private:
    static Platform::Routine Run(std::shared_ptr<detail::ControllerState> s, SuccessCallback success,
                                 FailureCallback failure) {
        detail::StartTransfer(*s);
        const auto start = Platform::MonotonicClock::Now();
        struct AbortUnlessEnded {
            detail::ControllerState* s;
            ~AbortUnlessEnded() {
                if (!s->IsComplete && s->www) s->www->Abort();
            }
        } guard{s.get()};
        for (;;) {
            Platform::Http::PollOncePerFrame();
            if (s->www->IsDone()) {
                std::optional<T> reply;
                if (!detail::IsJsonShaped(*s->www)) {
                    s->CurrentStatus = JsonConnectionStatus::JsonLack;
                } else {
                    reply.emplace();
                    if (!Platform::Json::Read(s->www->Text(), *reply)) {
                        Debug::LogError("Jsonのデシリアライズに失敗 : \n(" + std::to_string(s->www->Text().size()) +
                                        " bytes)");
                        s->CurrentStatus = JsonConnectionStatus::Failure;
                    } else if (reply->error.empty() && reply->eof) {
                        s->CurrentStatus = JsonConnectionStatus::Success;
                    } else {
                        s->CurrentStatus = JsonConnectionStatus::Failure;
                    }
                }
                if (s->CurrentStatus == JsonConnectionStatus::Success) {
                    if (success) success(*reply);
                } else if (failure) {
                    failure();
                }
                detail::Finish(*s);
                s->IsComplete = true;
                co_return;
            }
            if (detail::TimedOut(*s, start)) {
                // The transfer is stopped, so a late answer can never call success.
                s->www->Abort();
                s->CurrentStatus = JsonConnectionStatus::TimeOut;
                detail::LogTimeOut(*s);
                if (failure) failure();
                s->IsComplete = true;
                co_return;
            }
            co_await Platform::NextFrame{};
        }
    }

    std::shared_ptr<detail::ControllerState> state_;
};

} // namespace VQ::Json
