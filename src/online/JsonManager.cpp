/*
 * Creates JsonOperations for callers that have no manager at hand. The shorter Create forms fill
 * in what is left out and meet in the fullest one, which looks up the current instance and passes
 * on to Connect. Connect ties the operation to this manager but sends nothing; that waits for
 * JsonOperation::Start. Callers must handle a null result, returned when there is no manager or
 * the url is empty.
 */
#include "online/JsonManager.h"

#include "platform/Engine.h"

namespace Morva {

std::shared_ptr<JsonOperation> JsonManager::Create(const std::string& url, std::optional<float> timeLimit,
                                                   Callback success, Callback failure, Callback finally,
                                                   const FormPairs& pairs) {
    JsonManager* host = Instance();
    if (!host) {
        Debug::LogError("JsonManagerが見つかりませんでした。");
        return nullptr;
    }
    return host->Connect(url, timeLimit, std::move(success), std::move(failure), std::move(finally), pairs);
}

std::shared_ptr<JsonOperation> JsonManager::Create(const std::string& url, Callback success, Callback failure,
                                                   Callback finally, const FormPairs& pairs) {
    // nullopt means no time limit: the routine polls until the transfer itself ends.
    return Create(url, std::nullopt, std::move(success), std::move(failure), std::move(finally), pairs);
}

std::shared_ptr<JsonOperation> JsonManager::Create(const std::string& url, Callback success,
                                                   const std::vector<std::string>& pairs) {
    return Create(url, std::nullopt, std::move(success), nullptr, nullptr, ToFormPairs(pairs));
}

std::shared_ptr<JsonOperation> JsonManager::Create(const std::string& url, const FormPairs& pairs) {
    return Create(url, std::nullopt, nullptr, nullptr, nullptr, pairs);
}

std::shared_ptr<JsonOperation> JsonManager::Connect(const std::string& url, std::optional<float> timeLimit,
                                                    Callback success, Callback failure, Callback finally,
                                                    const FormPairs& pairs) {
    if (url.empty()) {
        Debug::LogError("urlが設定されていません。");
        return nullptr;
    }
    // Shared ownership is required, because Start calls shared_from_this.
    return std::make_shared<JsonOperation>(this, url, timeLimit, std::move(success), std::move(failure),
                                           std::move(finally), pairs);
}

} // namespace Morva
