/*
 * Holds the steps of a JSON request that do not depend on the reply type, sharing their data
 * through ControllerState. The routine in JsonController calls StartTransfer first, then polls:
 * IsJsonShaped judges a finished transfer, TimedOut an unfinished one. Finish or LogTimeOut writes
 * the closing log line from Summary. StartTransfer posts when BuildForm returns a form and
 * otherwise sends a GET.
 */
#include "online/JsonController.h"

namespace VQ::Json {

const char* ToString(JsonConnectionStatus s) {
    switch (s) {
    case JsonConnectionStatus::Connecting: return "Connecting";
    case JsonConnectionStatus::Success: return "Success";
    case JsonConnectionStatus::Failure: return "Failure";
    case JsonConnectionStatus::Error: return "Error";
    case JsonConnectionStatus::WWWError: return "WWWError";
    case JsonConnectionStatus::JsonLack: return "JsonLack";
    case JsonConnectionStatus::JsonDeserializationFailure: return "JsonDeserializationFailure";
    case JsonConnectionStatus::TimeOut: return "TimeOut";
    }
    return "?";
}

namespace detail {

JsonThread* HostFor(Platform::Ref<JsonThread>& host) {
    // A host already being destroyed counts as missing; a new one then replaces it in the caller's
    // reference.
    if (JsonThread* h = host.Get(); h && !h->gameObject()->IsDestroying()) return h;
    if (!Platform::Engine::Exists()) {
        Debug::LogError("JsonController : no engine to host the request");
        return nullptr;
    }
    auto* obj = Platform::GameObject::Create("Json Thread");
    Platform::Engine::DontDestroyOnLoad(obj);
    JsonThread* h = obj->AddComponent<JsonThread>();
    host = h;
    return h;
}

namespace {
// Repeats the name for each element: "id" with 3, null and 5 gives id=3, id= and id=5. A null
// element is sent as empty text, while BuildForm leaves out a null value that stands alone. Nested
// arrays are flattened, and an empty array adds nothing.
void AddValue(std::vector<Platform::FormField>& form, const std::string& name, const Morva::FormValue& v) {
    if (!v.IsArray()) {
        form.push_back({name, v.Text()});
        return;
    }
    for (const auto& e : v.Elements()) {
        if (e.IsNull()) form.push_back({name, ""});
        else AddValue(form, name, e);
    }
}
} // namespace

std::optional<std::vector<Platform::FormField>> BuildForm(const Morva::FormPairs& pairs) {
    if (pairs.empty()) return std::nullopt;
    if (pairs.size() % 2 != 0) {
        Debug::LogError("Postするkeyとobjectの数が一致していません");
        return std::nullopt;
    }
    std::vector<Platform::FormField> form;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const auto& value = pairs[i + 1];
        // If every value is null the result is an empty form, not nullopt, so the request is still
        // a POST.
        if (value.IsNull()) continue;
        AddValue(form, pairs[i].Text(), value);
    }
    return form;
}

void StartTransfer(ControllerState& s) {
    auto form = BuildForm(s.pairs);
    s.pairs.clear();  // posted values are not kept longer than needed
    s.www = form ? Platform::HttpRequest::Post(s.url, *form) : Platform::HttpRequest::Get(s.url);
    s.CurrentStatus = JsonConnectionStatus::Connecting;
}

std::string Summary(const ControllerState& s) {
    std::string out = "Url : " + s.url;
    if (!s.www) return out;
    out += "\nstatus : " + std::to_string(s.www->Status());
    if (!s.www->Error().empty()) out += "\nerorr : " + s.www->Error();
    else out += "\ntext : " + std::to_string(s.www->Text().size()) + " bytes";
    return out;
}

// Call it once CurrentStatus is final, since that picks both the wording and the log level.
void Finish(ControllerState& s) {
    s.Log = std::string("JsonController : ") + ToString(s.CurrentStatus) + "\n" + Summary(s);
    if (s.CurrentStatus == JsonConnectionStatus::Success) Debug::Log(s.Log);
    else Debug::LogError(s.Log);
}

bool TimedOut(const ControllerState& s, Platform::MonotonicClock::TimePoint start) {
    if (!s.timeLimit) return false;
    // Reaching the limit exactly counts as timed out.
    return Platform::MonotonicClock::SecondsSince(start) >= *s.timeLimit;
}

void LogTimeOut(ControllerState& s) {
    Debug::LogError("JsonController : TimeOut\n" + Summary(s));
}

bool IsJsonShaped(const Platform::HttpRequest& www) {
    if (!www.Error().empty()) return false;
    const std::string& t = www.Text();
    // Looks at the two outer characters alone: "{x}" passes and is left for Json::Read to refuse,
    // while a line break after the brace fails.
    return !t.empty() && t.front() == '{' && t.back() == '}';
}

} // namespace detail
} // namespace VQ::Json
