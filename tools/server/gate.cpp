/*
 * Answers version checks and event reports posted as JSON, and keeps each well-formed one in
 * memory for the owner to read back. A post passes from the listener's route through a parser that
 * insists on a JSON object, then to a handler that reads the members and builds the reply. A body
 * of the wrong shape surfaces as a BadRequest, which the route turns into a 400. The current offer
 * and both logs are shared between the listener's side and the owner's calls, so one mutex covers
 * them. Routes and offer must be in place before the listener starts.
 */
#include "gate.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "content_version.h"
#include "http_listener.h"

namespace Korvane::Server {

namespace {

using Json = nlohmann::ordered_json;

// Indexed by the numeric value of UpdateType: ReadGateOffer casts a name's position straight to
// the enum, so the order here must match it.
constexpr const char* kUpdateNames[] = {"NoUpdate", "ForceUpdate", "PreHotUpdate", "HotUpdate"};

/// A request the gate refuses with 400.
struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Json ParseObject(const std::string& body) {
    // With exceptions off, unparsable text gives a discarded value, which is not an object either,
    // so both cases end in the same refusal.
    Json json = Json::parse(body, nullptr, false);
    if (!json.is_object()) throw BadRequest("the body is not a JSON object");
    return json;
}

std::string Text(const Json& body, const char* member) {
    const auto found = body.find(member);
    if (found == body.end() || !found->is_string()) throw BadRequest(std::string("\"") + member + "\" is not a text");
    return found->get<std::string>();
}

ContentVersion VersionOf(const Json& body, const char* member) {
    const auto version = ContentVersion::Parse(Text(body, member));
    if (!version) throw BadRequest(std::string("\"") + member + "\" is not three numbers");
    return *version;
}

/// A member that may be a text, null or absent.
std::optional<std::string> OptionalText(const Json& body, const char* member) {
    const auto found = body.find(member);
    if (found == body.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) throw BadRequest(std::string("\"") + member + "\" is neither a text nor null");
    return found->get<std::string>();
}

/// The reply to one check. `offered` is the offer's target, parsed.
Json Decide(const GateOffer& offer, const std::optional<ContentVersion>& offered, const CheckRequest& check,
            const ContentVersion& version, const ContentVersion& package) {
    UpdateType type = UpdateType::NoUpdate;
    // With target 1.2.5, package 1.2.0 takes this branch, 1.1.9 is forced to update, and 1.3.0
    // stays at NoUpdate.
    if (offered && package.SameLine(*offered)) {
        // Any difference counts, not just an older version: with target 1.2.5, content 1.2.7 also
        // gets the offer's update.
        if (version != *offered) type = offer.update;
    } else if (offered && package < *offered) {
        type = UpdateType::ForceUpdate;
    }
    const auto& white = offer.whiteDevices;
    Json reply;
    // Informs the client only; the decision above does not depend on it.
    reply["isWhiteDevice"] = std::find(white.begin(), white.end(), check.deviceId) != white.end();
    reply["UpdateType"] = static_cast<int>(type);
    // Without an offer the client gets its own version back, so the member is always a text.
    reply["target"] = offered ? offered->Text() : check.version;
    if (!offer.country.empty()) reply["country"] = offer.country;
    return reply;
}

}  // namespace

GateOffer ReadGateOffer(const std::string& text) {
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) throw std::invalid_argument("gate offer: not a JSON object");
    GateOffer offer;
    // Always throws, so the code after a failed test can rely on the value, as the cast of `found`
    // below does.
    auto fail = [](const std::string& member, const std::string& what) {
        throw std::invalid_argument("gate offer: \"" + member + "\": " + what);
    };
    for (const auto& [member, value] : json.items()) {
        if (member == "target") {
            // An empty text is refused here too; a file that offers no version leaves the member
            // out.
            if (!value.is_string() || !ContentVersion::Parse(value.get<std::string>()))
                fail(member, "not a version of three numbers");
            offer.target = value.get<std::string>();
        } else if (member == "update") {
            const auto* name = value.is_string() ? value.get_ptr<const std::string*>() : nullptr;
            const auto* found = name ? std::find(std::begin(kUpdateNames), std::end(kUpdateNames), *name) : nullptr;
            if (!name || found == std::end(kUpdateNames))
                fail(member, "not NoUpdate, ForceUpdate, PreHotUpdate or HotUpdate");
            offer.update = static_cast<UpdateType>(found - std::begin(kUpdateNames));
        } else if (member == "country") {
            if (!value.is_string()) fail(member, "not a text");
            offer.country = value.get<std::string>();
        } else if (member == "whiteDevices") {
            if (!value.is_array()) fail(member, "not a list of texts");
            for (const Json& id : value) {
                if (!id.is_string()) fail(member, "not a list of texts");
                offer.whiteDevices.push_back(id.get<std::string>());
            }
        } else {
            fail(member, "not a member of a gate offer");
        }
    }
    return offer;
}

// The mutex guards everything declared below it. Handlers use these members through `this`, so the
// listener must be stopped before they are destroyed.
struct Gate::Impl {
    HttpListener listener;
    mutable std::mutex mutex;
    GateOffer offer;
    std::optional<ContentVersion> offered;  // the offer's target, parsed
    std::vector<CheckRequest> checks;
    std::vector<ReportedEvent> events;

    void SetOffer(GateOffer next) {
        // Parsed before anything is assigned, so a bad target throws and leaves the previous offer
        // in force.
        const auto target = ContentVersion::Parse(next.target);
        if (!next.target.empty() && !target)
            throw std::invalid_argument("gate offer: target \"" + next.target + "\" is not three numbers");
        std::lock_guard lock(mutex);
        offer = std::move(next);
        offered = target;
    }

    Json Check(const Json& body) {
        CheckRequest check{Text(body, "device_id"), Text(body, "version"), Text(body, "pkg_version")};
        const ContentVersion version = VersionOf(body, "version");
        const ContentVersion package = VersionOf(body, "pkg_version");
        // Deciding and recording share one lock, so the log's order is also the order in which
        // checks met the offers.
        std::lock_guard lock(mutex);
        Json reply = Decide(offer, offered, check, version, package);
        // Moved only after Decide has read it.
        checks.push_back(std::move(check));
        return reply;
    }

    Json Report(const Json& body) {
        // Filled by position: the order must follow the members of ReportedEvent.
        ReportedEvent event{OptionalText(body, "device_id"),
                            OptionalText(body, "app_version"),
                            OptionalText(body, "pkg_version"),
                            OptionalText(body, "pkg_name"),
                            OptionalText(body, "player_id"),
                            OptionalText(body, "server_id"),
                            Text(body, "event"),
                            OptionalText(body, "key"),
                            OptionalText(body, "value")};
        if (event.event.empty()) throw BadRequest("\"event\" is empty");
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        // The inner braces make a key and value pair; a single pair of braces would build an
        // array.
        return Json{{"ok", true}};
    }

    /// Answers a JSON post through `answer`, or 400 when the body does not have its shape.
    template <class Answer>
    void Serve(const std::string& path, Answer answer) {
        listener.server.Post(path, [this, answer](const httplib::Request& request, httplib::Response& response) {
            try {
                response.set_content((this->*answer)(ParseObject(request.body)).dump(), "application/json");
            } catch (const BadRequest& e) {
                Refuse(response, 400, e.what());
            }
        });
    }
};

Gate::Gate(const std::string& host, uint16_t port, GateOffer offer) : impl_(std::make_unique<Impl>()) {
    // Comes first so that a bad offer throws before a port is opened.
    impl_->SetOffer(std::move(offer));
    impl_->Serve("/auth/checkupdate", &Impl::Check);
    impl_->Serve("/auth/reportevent", &Impl::Report);
    impl_->listener.Start("gate", host, port);
}

Gate::~Gate() { Stop(); }

uint16_t Gate::Port() const { return impl_->listener.Port(); }

std::string Gate::Url() const { return impl_->listener.Url(); }

void Gate::Offer(GateOffer offer) { impl_->SetOffer(std::move(offer)); }

std::vector<CheckRequest> Gate::Checks() const {
    // Returns a copy made under the lock, as a handler may append while the caller reads.
    std::lock_guard lock(impl_->mutex);
    return impl_->checks;
}

std::vector<ReportedEvent> Gate::Events() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->events;
}

// The logs and the offer outlive the listener, so they can still be read after stopping.
void Gate::Stop() { impl_->listener.Stop(); }

}  // namespace Korvane::Server
