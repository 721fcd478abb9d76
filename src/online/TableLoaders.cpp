/*
 * Requests the campaign tables, with one macro writing the same four overloads for each service
 * class. A call without arguments becomes one with an empty result handler, which becomes one with
 * three callbacks, and that ends in Load with no ids; the overload with ids goes to Load directly.
 * No state is kept between calls.
 */
#include "online/TableLoaders.h"

namespace Morva::WebService {
namespace {

Service::Operation Load(const std::string& url, Service::Callback success, Service::Callback failure,
                        Service::Callback finally, const std::vector<int>& ids) {
    return Service::Send(url, {Post::Id, Service::JoinIds(ids)}, std::move(success), std::move(failure),
                         std::move(finally));
}

} // namespace

// The typed overload puts its reply reader in the `finally` slot and leaves success and failure
// null. UrlOf is called anew for each request.
#define VQ_TABLE_LOADER(Class, Op, Reply, UrlOf)                                                                 \
    Service::Operation Class::Op() { return Op(Service::Result<Reply>{}); }                                     \
    Service::Operation Class::Op(Service::Result<Reply> result) {                                               \
        return Op(nullptr, nullptr, Service::ReadReply<Reply>(std::move(result)));                              \
    }                                                                                                           \
    Service::Operation Class::Op(Callback success, Callback failure, Callback finally) {                        \
        return Load(UrlOf(), std::move(success), std::move(failure), std::move(finally), {});                   \
    }                                                                                                           \
    Service::Operation Class::Op(Callback success, Callback failure, Callback finally,                          \
                                 const std::vector<int>& ids) {                                                 \
        return Load(UrlOf(), std::move(success), std::move(failure), std::move(finally), ids);                  \
    }

// The reply type needs its WebService:: prefix, because inside the class the bare name finds the
// static member of the same name.
VQ_TABLE_LOADER(RouletteService, LoadRoulette, WebService::RouletteDataObject, Url::LoadRoulette)
VQ_TABLE_LOADER(IncentiveService, LoadIncentive, WebService::IncentiveDataObject, Url::LoadIncentive)
VQ_TABLE_LOADER(AchieveService, LoadAchieve, WebService::AchieveDataObject, Url::LoadAchieve)
#undef VQ_TABLE_LOADER

} // namespace Morva::WebService
