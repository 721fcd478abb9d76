// The install-reward server: "/Pelgrast/rest/user/insert_install_info" records each report and
// counts installs by device id (a repeat of a known id is no new install). Faults apply as on
// every path (SetFault with the path).
//
// Settings a test can read:
//   "install.count"  the number of distinct device ids reported so far
#include <memory>
#include <mutex>
#include <set>

#include "testserver/TestServer.h"

VQ_TESTSERVER_AREA(InstallServer) {
    auto ids = std::make_shared<std::set<std::string>>();
    auto mutex = std::make_shared<std::mutex>();
    server.On("/Pelgrast/rest/user/insert_install_info", [&server, ids, mutex](const VQTest::Request& r) {
        size_t count = 0;
        bool fresh = false;
        {
            std::lock_guard<std::mutex> lock(*mutex);
            fresh = ids->insert(r.Field("device_id")).second;
            count = ids->size();
        }
        server.Set("install.count", std::to_string(count));
        return VQTest::Reply::Json({{"status", true}, {"eof", true}, {"new_install", fresh}});
    });
}
