#pragma once
// The request host of a scene: makes JsonOperations and runs their polling routines.
// Not kept across scene loads; a request still running when its host ends is dropped silently.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "online/JsonOperation.h"
#include "platform/Object.h"

namespace Morva {

class JsonManager : public Singleton<JsonManager> {
public:
    using Callback = JsonOperation::Callback;

    static std::shared_ptr<JsonOperation> Create(const std::string& url, std::optional<float> timeLimit,
                                                 Callback success, Callback failure, Callback finally,
                                                 const FormPairs& pairs);
    static std::shared_ptr<JsonOperation> Create(const std::string& url, Callback success, Callback failure,
                                                 Callback finally, const FormPairs& pairs);
    static std::shared_ptr<JsonOperation> Create(const std::string& url, Callback success,
                                                 const std::vector<std::string>& pairs);
    static std::shared_ptr<JsonOperation> Create(const std::string& url, const FormPairs& pairs);

    std::shared_ptr<JsonOperation> Connect(const std::string& url, std::optional<float> timeLimit, Callback success,
                                           Callback failure, Callback finally, const FormPairs& pairs);
};

} // namespace Morva
