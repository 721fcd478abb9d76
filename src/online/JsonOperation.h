#pragma once
// One game-server request: a form POST (or GET) with success, failure and finally callbacks,
// polled once a frame by a routine on the scene's JsonManager.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/Debug.h"
#include "online/FormValue.h"
#include "platform/Clock.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Object.h"

namespace Morva {

class JsonManager;

class JsonOperation : public std::enable_shared_from_this<JsonOperation> {
public:
    enum class Mode { None = 0, Connect = 1, Success = 2, Failure = 3 };
    enum class Status { Pending = 0, Error = 1, WWWError = 2, Maintenance = 3, ServerError = 4, DeficitJson = 5, TimeOut = 6 };
    using Callback = std::function<void(JsonOperation&)>;

    static constexpr float DefaultTimeLimit = 30.0f;

    // Use JsonManager::Create; the operation must be owned by a shared_ptr to be started.
    JsonOperation(JsonManager* manager, std::string url, std::optional<float> timeLimit, Callback success,
                  Callback failure, Callback finally, const FormPairs& pairs);
    ~JsonOperation();

    void Start();
    // The request writes the player's record or identity: a quit waits a little for it.
    void FinishBeforeQuit() {
        if (www) www->FinishBeforeExit();
    }

    // The reply read as T (a type with a field table), or null after any failure.
    template <class T> std::shared_ptr<T> GetJson();

    void AddSuccess(const std::vector<Callback>& callbacks) { AddTo(success, callbacks); }
    void AddFailure(const std::vector<Callback>& callbacks) { AddTo(failure, callbacks); }
    void AddFinally(const std::vector<Callback>& callbacks) { AddTo(finally, callbacks); }
    void AddWWWForm(const std::vector<std::string>& pairs);
    void RemoveAtWWWForm(const std::vector<std::string>& names);

    // The answer test of the form-request protocol: not empty, first character "{", last "}".
    static bool IsJason(const std::string& text);

    Mode CurrentMode = Mode::None;
    bool IsComplete = false;
    Status CurrentStatus = Status::Pending;
    std::optional<float> TimeLimit;

    std::string url;
    std::vector<std::pair<std::string, std::string>> post;     // the pairs taken so far, in order
    std::optional<std::vector<Platform::FormField>> form;     // none: the request is a GET
    std::shared_ptr<Platform::HttpRequest> www;
    std::vector<Callback> success;
    std::vector<Callback> failure;
    std::vector<Callback> finally;
    Platform::Ref<JsonManager> manager;

private:
    static void AddTo(std::vector<Callback>& list, const std::vector<Callback>& callbacks);
    void DictionaryToWWWForm(const FormPairs& pairs);
    void ActionListExecute(const std::vector<Callback>& list);
    void Finish();
    bool ReplyReadable() const;
    void LogCompletion() const;
    Platform::Routine ConnectThread(std::shared_ptr<JsonOperation> self);

    std::shared_ptr<void> json_;
    std::optional<std::type_index> jsonType_;
};

template <class T>
std::shared_ptr<T> JsonOperation::GetJson() {
    if (!ReplyReadable()) return nullptr;
    if (!(json_ && jsonType_ && *jsonType_ == typeid(T))) {
        auto value = std::make_shared<T>();
        if (Platform::Json::Read(www->Text(), *value)) {
            json_ = value;
            jsonType_ = typeid(T);
        } else {
            // The reply may carry the player's id and saves: its length only.
            Debug::LogError("Jsonのオブジェクト化に失敗 (" + std::to_string(www->Text().size()) + " bytes) : " + url);
        }
    }
    if (!(json_ && jsonType_ && *jsonType_ == typeid(T))) {
        Debug::LogError("Jsonキャスト失敗 : " + Platform::ShortTypeName<T>());
        return nullptr;
    }
    return std::static_pointer_cast<T>(json_);
}

} // namespace Morva
