#pragma once
/// The development content server: serves the trees that korvane-pack writes, one per published
/// content version, at the addresses the client derives from its content-server base URL:
///
///   GET /<Main.Sub>/<dir>/version_list.<version>  the version list of a published version
///   GET /<Main.Sub>/<name>.<md5>                  a content file by its name and md5
///   GET /<Main.Sub>/<name>                        a file under its plain name (on-demand bundles)
///
/// Files are looked up in the trees of that line, the newest version first, so a file that did
/// not change between versions is found wherever it lies. Anything else is 404.
///
/// For tests a fault can spoil the answers for one content name: the name of a version-list line
/// ("Bundles/Android/ui/hotupdate") or, for the version list itself, its name without the version
/// ("Bundles/Android/version_list"). The name "*" spoils every file that has no fault of its own.
/// It runs on its own thread from construction to Stop.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Korvane::Server {

struct Fault {
    int status = 0;              // answered instead of the file (404, 500, ...); 0 serves the file
    int64_t cutAfter = -1;       // body bytes sent before the connection is cut; -1 sends them all
    bool wrongBytes = false;     // every body byte inverted, the length kept
    int64_t bytesPerSecond = 0;  // the pace of the body; 0 is as fast as the connection goes
    int times = -1;              // answers it spoils before it lifts; -1 is every answer

    bool operator==(const Fault&) const = default;
};

/// Reads a fault from its command-line form: items joined by ",", each one of "404" (any status
/// from 400 to 599), "cut:BYTES", "wrong", "rate:BYTES_PER_SECOND" and "times:N". Throws
/// std::invalid_argument naming the item at fault.
Fault ParseFault(const std::string& spec);

class ContentServer {
public:
    /// Listens on `host` (a numeric address); port 0 lets the system choose one.
    explicit ContentServer(const std::string& host = "127.0.0.1", uint16_t port = 0);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    uint16_t Port() const;
    /// The base URL a client configures as its content server.
    std::string Url() const;
    /// Serves `tree` (a korvane-pack "server" folder) as content version `version`
    /// ("Main.Sub.Fix"), in place of any tree published before under that version. Throws
    /// std::invalid_argument for a version of another form or a tree that is no folder.
    void Publish(const std::string& version, const std::filesystem::path& tree);
    void SetFault(const std::string& name, const Fault& fault);
    void ClearFaults();
    /// Requests received for a content name so far, spoiled or not.
    int Requests(const std::string& name) const;
    /// Cuts slow answers short, closes the listener and joins the thread.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvane::Server
