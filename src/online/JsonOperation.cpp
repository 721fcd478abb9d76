/*
 * Runs one HTTP request and passes the operation itself to its callbacks. The constructor gathers
 * callbacks and form fields; Start sends the transfer and gives ConnectThread to the manager,
 * which checks it once a frame until it is done or the time limit passes. The success or failure
 * list runs first, then Finish marks completion and runs the finally list. If the host ends
 * midway, the transfer is aborted and none of the lists run. Fields have to be in place before
 * Start, which builds the request from them.
 */
#include "online/JsonOperation.h"

#include <chrono>

#include "framework/StringCustom.h"
#include "online/JsonManager.h"

namespace Morva {

namespace {

const char* ModeName(JsonOperation::Mode m) {
    switch (m) {
    case JsonOperation::Mode::None: return "None";
    case JsonOperation::Mode::Connect: return "Connect";
    case JsonOperation::Mode::Success: return "Success";
    case JsonOperation::Mode::Failure: return "Failure";
    }
    return "?";
}

const char* StatusName(JsonOperation::Status s) {
    switch (s) {
    case JsonOperation::Status::Pending: return "Pending";
    case JsonOperation::Status::Error: return "Error";
    case JsonOperation::Status::WWWError: return "WWWError";
    case JsonOperation::Status::Maintenance: return "Maintenance";
    case JsonOperation::Status::ServerError: return "ServerError";
    case JsonOperation::Status::DeficitJson: return "DeficitJson";
    case JsonOperation::Status::TimeOut: return "TimeOut";
    }
    return "?";
}

// Aborts the transfer when the polling routine is dropped before it finished (its host ended).
struct AbortUnlessFinished {
    JsonOperation* op;
    bool finished = false;
    ~AbortUnlessFinished() {
        if (!finished && op->www) op->www->Abort();
    }
};

} // namespace

JsonOperation::JsonOperation(JsonManager* host, std::string address, std::optional<float> timeLimit,
                             Callback onSuccess, Callback onFailure, Callback onFinally, const FormPairs& pairs)
    : TimeLimit(timeLimit), url(std::move(address)), manager(host) {
    if (onSuccess) success.push_back(std::move(onSuccess));
    if (onFailure) failure.push_back(std::move(onFailure));
    if (onFinally) finally.push_back(std::move(onFinally));
    // The test spares a plain GET the "no form" message that an empty list would log.
    if (!pairs.empty()) DictionaryToWWWForm(pairs);
}

JsonOperation::~JsonOperation() = default;

bool JsonOperation::IsJason(const std::string& text) {
    if (text.empty()) return false;
    // Checks the outer braces alone; what lies between may still be malformed JSON.
    return StringCustom::SubstringLeft(text, 1) == "{" && StringCustom::SubstringRight(text, 1) == "}";
}

void JsonOperation::AddTo(std::vector<Callback>& list, const std::vector<Callback>& callbacks) {
    for (const auto& c : callbacks)
        if (c) list.push_back(c);
}

// Adds to post, which is searched by name, then rebuilds form, which Start sends. Repeated calls
// add up. An odd list is refused as a whole and leaves both as they were.
void JsonOperation::DictionaryToWWWForm(const FormPairs& pairs) {
    if (pairs.empty()) {
        Debug::Log("formが設定されていません。");
        return;
    }
    if (pairs.size() % 2 != 0) {
        Debug::LogError("Hash requires an even number of arguments!");
        return;
    }
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const FormValue& value = pairs[i + 1];
        // Skipped before the name check, so a null value leaves its name free for a later pair.
        if (value.IsNull()) continue;
        const std::string& name = pairs[i].Text();
        bool taken = false;
        // post also holds the fields of earlier calls, so replacing a value takes RemoveAtWWWForm
        // first.
        for (const auto& p : post) taken = taken || p.first == name;
        if (taken) {
            // One value per name on this client; the first one stays.
            Debug::LogError("JsonOperation : field given twice, later value left out : " + name);
            continue;
        }
        post.emplace_back(name, value.Text());
    }
    // Set even when every value was null: Start then sends a POST without fields rather than a
    // GET.
    form.emplace();
    for (const auto& p : post) form->push_back({p.first, p.second});
}

void JsonOperation::AddWWWForm(const std::vector<std::string>& pairs) {
    if (pairs.empty()) return;
    DictionaryToWWWForm(ToFormPairs(pairs));
}

void JsonOperation::RemoveAtWWWForm(const std::vector<std::string>& names) {
    for (const auto& n : names) {
        if (n.empty()) continue;
        std::erase_if(post, [&](const auto& p) { return p.first == n; });
    }
    // The form stays set when its last field is removed, so Start still posts. Calling this on an
    // operation without a form also turns its GET into a POST.
    form.emplace();
    for (const auto& p : post) form->push_back({p.first, p.second});
}

void JsonOperation::Start() {
    JsonManager* host = manager.Get();
    if (!host) {
        Debug::LogError("JsonManagerの参照がありません。");
        return;
    }
    www = form ? Platform::HttpRequest::Post(url, *form) : Platform::HttpRequest::Get(url);
    // Emptied along with the status, so nothing kept from an earlier run outlasts a new start.
    json_.reset();
    jsonType_.reset();
    CurrentStatus = Status::Pending;
    CurrentMode = Mode::Connect;
    // shared_from_this needs an existing shared_ptr owner, which JsonManager::Connect provides.
    // The routine's copy lets the caller drop its own.
    host->StartRoutine(ConnectThread(shared_from_this()));
}

void JsonOperation::ActionListExecute(const std::vector<Callback>& list) {
    // Copy: a callback may add to the list it runs from.
    const std::vector<Callback> run = list;
    // Looping over the live list would break when it grows, as its iterators become invalid.
    // Callbacks added meanwhile are not called in this pass.
    for (const auto& c : run)
        if (c) c(*this);
}

void JsonOperation::Finish() {
    // Set before the finally list, so those callbacks see true, whereas success and failure
    // callbacks still see false.
    IsComplete = true;
    ActionListExecute(finally);
}

bool JsonOperation::ReplyReadable() const {
    // The order matters: www is null before the first Start, and the text is judged just for a
    // finished transfer without an error.
    return www && www->IsDone() && www->Error().empty() && IsJason(www->Text());
}

void JsonOperation::LogCompletion() const {
    // Address, outcome, HTTP status and length; never posted values or the reply itself.
    std::string line = std::string("JsonOperation : ") + ModeName(CurrentMode) + " (" + StatusName(CurrentStatus) +
                       ") : " + url + " : HTTP " + std::to_string(www->Status()) + ", " +
                       std::to_string(www->Text().size()) + " bytes";
    if (!www->Error().empty()) line += ", error : " + www->Error();
    if (CurrentMode == Mode::Success) Debug::Log(line);
    else Debug::LogWarning(line);
}

Platform::Routine JsonOperation::ConnectThread(std::shared_ptr<JsonOperation> self) {
    (void)self;  // keeps the operation alive while the routine runs
    // Lives in the coroutine frame, so its destructor also runs when the routine is destroyed
    // while waiting at co_await.
    AbortUnlessFinished guard{this};
    const auto startTime = Platform::MonotonicClock::Now();
    IsComplete = false;
    for (;;) {
        Platform::Http::PollOncePerFrame();
        if (www->IsDone()) {
            // Tested before the text, so a failed transfer counts as WWWError even if its body has
            // the outer braces.
            if (!www->Error().empty()) {
                CurrentStatus = Status::WWWError;
                CurrentMode = Mode::Failure;
                LogCompletion();
                ActionListExecute(failure);
            } else if (IsJason(www->Text())) {
                // CurrentStatus keeps the Pending set by Start; CurrentMode tells the success.
                CurrentMode = Mode::Success;
                LogCompletion();
                ActionListExecute(success);
            } else {
                CurrentMode = Mode::Failure;
                LogCompletion();
                Debug::LogError("Jsonのデシリアライズに失敗しました・");
                ActionListExecute(failure);
            }
            guard.finished = true;
            Finish();
            co_return;
        }
        // Checked after IsDone, so a reply that is ready in the same frame wins over the limit.
        if (TimeLimit) {
            if (Platform::MonotonicClock::SecondsSince(startTime) >= *TimeLimit) {
                // Stop the transfer so that a late answer can never reach the callbacks.
                www->Abort();
                // The abort is already made, so the guard need not repeat it when the routine
                // ends.
                guard.finished = true;
                CurrentStatus = Status::TimeOut;
                CurrentMode = Mode::Failure;
                ActionListExecute(failure);
                Debug::LogWarning("タイムアウトしました。 : " + url);
                Finish();
                co_return;
            }
        }
        co_await Platform::NextFrame{};
    }
}

} // namespace Morva
