// The analytics collector: "/collect" takes measurement-protocol hits (a GET with every value in
// the query) and answers as the real one does, with a 1x1 GIF. Every hit stays in the request log
// (TestServer::RequestsTo("/collect")); "/collect/hits" lists them as JSON for runs of the program:
//   {"hits": [[["v", "1"], ["ul", "English"], ...], ...]}   (each hit's fields in arrival order)
#include "testserver/TestServer.h"

VQ_TESTSERVER_AREA(AnalyticsCollector) {
    server.On("/collect/hits", [&server](const VQTest::Request&) {
        nlohmann::json hits = nlohmann::json::array();
        for (const auto& r : server.RequestsTo("/collect")) {
            nlohmann::json fields = nlohmann::json::array();
            for (const auto& [name, value] : r.fields) fields.push_back({name, value});
            hits.push_back(fields);
        }
        return VQTest::Reply::Json({{"hits", hits}});
    });
    server.On("/collect", [](const VQTest::Request&) {
        static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01\x00\x00"
                                  "\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b";
        return VQTest::Reply{200, std::string(gif, sizeof gif - 1), "image/gif"};
    });
}
