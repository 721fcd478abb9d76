#pragma once
// Reply types fed by the reply fuzzer. Each area adds its types in its own .cpp:
//   VQ_FUZZ_REPLIES(GameServer, Morva::WebService::UserJson, Morva::WebService::MainJson);
#include <functional>
#include <string>
#include <vector>

#include "online/JsonOperation.h"
#include "platform/Json.h"

namespace VQFuzz {

using Feed = std::function<void(const std::string& text)>;
std::vector<Feed>& Feeds();

struct Registrar {
    explicit Registrar(std::vector<Feed> feeds) {
        for (auto& f : feeds) Feeds().push_back(std::move(f));
    }
};

// What both clients do with a reply text: the shape test, then reading it as T by field name,
// and writing it back out.
template <class T>
Feed FeedOf() {
    return [](const std::string& text) {
        if (!Morva::JsonOperation::IsJason(text)) return;
        T value{};
        if (Platform::Json::Read(text, value)) (void)Platform::Json::Write(value);
    };
}

template <class... T>
std::vector<Feed> FeedsOf() {
    return {FeedOf<T>()...};
}

} // namespace VQFuzz

#define VQ_FUZZ_REPLIES(area, ...) \
    static const ::VQFuzz::Registrar area##FuzzRegistrar { ::VQFuzz::FeedsOf<__VA_ARGS__>() }
