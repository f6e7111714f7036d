// SPDX-License-Identifier: MIT
#include "platform/linux/clipboard/DataControlClipboard.h"

#include "platform/linux/clipboard/ClipboardLog.h"
#include "platform/linux/clipboard/DataControlProtocol.h"
#include "platform/linux/clipboard/PipeWriter.h"

#include <QTimer>

#include <wayland-client.h>

#include <unistd.h>

#include <algorithm>
#include <string>

namespace mirelo {
namespace {

// Readers whose pipes still take bytes; past this many, the oldest is given up.
constexpr std::size_t kMaxWriters = 16;
// How long a new connection may take to list the globals before the item goes another way.
constexpr std::chrono::milliseconds kAnswerTimeout{2000};

// Gives WaylandPtr a named function to destroy the seat with.
void destroySeat(wl_seat* seat) {
    wl_seat_destroy(seat);
}

// Sorting makes the comparison in selected() ignore order; duplicate types are kept.
std::vector<std::string> sortedTypes(const std::vector<ClipboardEntry>& offer) {
    std::vector<std::string> types;
    types.reserve(offer.size());
    for (const auto& entry : offer) {
        types.push_back(entry.type);
    }
    std::sort(types.begin(), types.end());
    return types;
}

// `P` supplies the protocol's types and functions, so one class serves both data-control
// protocols.
template <typename P>
class DataControlDevice final : public DataControlSession {
public:
    // The members are built in their declared order (seat, manager, then device), so the device is
    // made from the two bound globals; it is destroyed first, in reverse order.
    DataControlDevice(const WaylandConnection& connection, const WaylandGlobal& manager,
                      const WaylandGlobal& seat)
        : seat_(static_cast<wl_seat*>(connection.bind(seat, &wl_seat_interface, 1))),
          manager_(static_cast<typename P::Manager*>(
              connection.bind(manager, P::managerInterface(), 1))),
          device_(P::getDevice(manager_.get(), seat_.get())) {
        // A single static listener serves every instance; `this` comes back as `data`.
        static constexpr typename P::DeviceListener kDeviceListener = {
            .data_offer =
                [](void* data, typename P::Device*, typename P::Offer* offer) {
                    static_cast<DataControlDevice*>(data)->announced(offer);
                },
            .selection =
                [](void* data, typename P::Device*, typename P::Offer* offer) {
                    static_cast<DataControlDevice*>(data)->selected(offer);
                },
            .finished =
                [](void* data, typename P::Device*) {
                    // DataControlClipboard::serve() reads this flag and drops the session.
                    static_cast<DataControlDevice*>(data)->finished_ = true;
                },
            .primary_selection =
                [](void* data, typename P::Device*, typename P::Offer*) {
                    // The primary selection is not followed, so the announced offers are destroyed
                    // just as selected() destroys them.
                    static_cast<DataControlDevice*>(data)->offers_.clear();
                },
        };
        P::listen(device_.get(), &kDeviceListener, this);
    }

    void setSelection(std::vector<ClipboardEntry> offer) override {
        static constexpr typename P::SourceListener kSourceListener = {
            .send =
                [](void* data, typename P::Source* source, const char* type, std::int32_t fd) {
                    static_cast<DataControlDevice*>(data)->send(source, type, fd);
                },
            .cancelled =
                [](void* data, typename P::Source* source) {
                    static_cast<DataControlDevice*>(data)->cancelled(source);
                },
        };
        // Each item gets a new source whose types are all offered before it becomes the selection.
        SourcePtr source(P::createSource(manager_.get()));
        for (const auto& entry : offer) {
            P::offer(source.get(), entry.type.c_str());
        }
        P::listen(source.get(), &kSourceListener, this);
        P::setSelection(device_.get(), source.get());
        // The earlier item goes: a paste of it still under way reads an empty end.
        source_ = std::move(source);
        offered_ = std::move(offer);
        selection_ = Selection::Offered;
    }

    Selection selection() const override { return selection_; }
    bool finished() const override { return finished_; }

private:
    using SourcePtr = WaylandPtr<typename P::Source, &P::destroy>;
    using OfferPtr = WaylandPtr<typename P::Offer, &P::destroy>;
    struct AnnouncedOffer {
        OfferPtr offer;
        std::vector<std::string> types;
    };

    // A new offer of the selection that follows: its types come before that event.
    void announced(typename P::Offer* offer) {
        static constexpr typename P::OfferListener kOfferListener = {
            .offer =
                [](void* data, typename P::Offer* described, const char* type) {
                    // The types of an offer arrive after its announcement and are matched to it by
                    // pointer.
                    auto& offers = static_cast<DataControlDevice*>(data)->offers_;
                    for (auto& announced : offers) {
                        if (announced.offer.get() == described) {
                            announced.types.emplace_back(type);
                        }
                    }
                },
        };
        // OfferPtr takes the offer over; clearing `offers_` destroys it.
        offers_.push_back({OfferPtr(offer), {}});
        P::listen(offer, &kOfferListener, this);
    }

    // The clipboard changed. The compositor tells every device, ours included: an offer with
    // exactly our types while our source still stands is our item, shown.
    void selected(typename P::Offer* offer) {
        // A null offer means the clipboard is empty; an offer is only checked while our source
        // still stands and is unconfirmed.
        if (selection_ == Selection::Offered && source_ && offer != nullptr) {
            const auto announced = std::find_if(offers_.begin(), offers_.end(), [&](const auto& a) {
                return a.offer.get() == offer;
            });
            if (announced != offers_.end()) {
                auto types = announced->types;
                std::sort(types.begin(), types.end());
                // Example: we offered `UTF8_STRING` and `text/plain;charset=utf-8`; an offer
                // listing them in either order sorts to the same vector and confirms the item.
                if (types == sortedTypes(offered_)) {
                    selection_ = Selection::Confirmed;
                    qCDebug(lcClipboard) << "the compositor shows our item as the clipboard";
                }
            }
        }
        // This program never reads the clipboard: the offers go at once.
        offers_.clear();
    }

    void send(typename P::Source* source, const char* type, std::int32_t fd) {
        const auto entry = std::find_if(offered_.begin(), offered_.end(),
                                        [&](const ClipboardEntry& e) { return e.type == type; });
        // A request for an earlier source or an unknown type gets its descriptor closed, so the
        // reader sees an empty end.
        if (source != source_.get() || entry == offered_.end()) {
            ::close(fd);
            return;
        }
        // Finished writers are pruned first.
        std::erase_if(writers_, [](const auto& writer) { return writer->done(); });
        if (writers_.size() >= kMaxWriters) {
            // The oldest writer is destroyed, which closes its pipe and leaves its reader with a
            // short read.
            writers_.erase(writers_.begin());
        }
        // The writer takes the descriptor over and writes what the pipe takes at once.
        writers_.push_back(std::make_unique<PipeWriter>(fd, entry->bytes));
    }

    // Another program took the clipboard: let it have it, and keep the item no longer.
    void cancelled(typename P::Source* source) {
        // A cancellation of an earlier source comes after it was replaced and changes nothing.
        if (source != source_.get()) {
            return;
        }
        source_.reset();
        offered_.clear();
        // Once Lost, holdsItem() is false, so the pasteboard counts the item as taken.
        selection_ = Selection::Lost;
        qCInfo(lcClipboard) << "another program took the clipboard; ours is dropped";
    }

    WaylandPtr<wl_seat, destroySeat> seat_;
    WaylandPtr<typename P::Manager, &P::destroy> manager_;
    WaylandPtr<typename P::Device, &P::destroy> device_;
    SourcePtr source_;
    std::vector<AnnouncedOffer> offers_;
    std::vector<ClipboardEntry> offered_; // what source_ serves
    std::vector<std::unique_ptr<PipeWriter>> writers_;
    // None until the first item; Offered until the compositor shows it; then Confirmed, or Lost
    // once cancelled.
    Selection selection_ = Selection::None;
    bool finished_ = false;
};

// Picks the template instance for the protocol the compositor offers.
std::unique_ptr<DataControlSession> makeSession(DataControlProtocol protocol,
                                                const WaylandConnection& connection,
                                                const WaylandGlobal& manager,
                                                const WaylandGlobal& seat) {
    switch (protocol) {
    case DataControlProtocol::Ext:
        return std::make_unique<DataControlDevice<ExtDataControl>>(connection, manager, seat);
    case DataControlProtocol::Wlr:
        return std::make_unique<DataControlDevice<WlrDataControl>>(connection, manager, seat);
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

} // namespace

// The probe uses a connection of its own, closed again on return.
CompositorProbe probeCompositor(std::chrono::milliseconds timeout) {
    const auto connection = WaylandConnection::open();
    if (!connection || !connection->waitUntilReady(timeout)) {
        // An empty probe: not reached, no data-control, no X11 bridge.
        return {};
    }
    // The presence of gtk_shell1 marks GNOME's compositor.
    return {true, preferredDataControl(connection->interfaces()),
            connection->global("gtk_shell1").has_value()};
}

DataControlClipboard::DataControlClipboard(std::function<void()> undelivered)
    : undelivered_(std::move(undelivered)) {}

DataControlClipboard::~DataControlClipboard() {
    // Each session goes before the connection it was made on; the explicit resets keep that order
    // for the retired pairs too.
    session_.reset();
    connection_.reset();
    for (auto& [connection, session] : retired_) {
        session.reset();
    }
}

bool DataControlClipboard::publish(const ClipboardItem& item) {
    auto offer = waylandOffer(item);
    // A broken connection is retired first, so this item connects anew.
    if (connection_ && connection_->broken()) {
        retire("the connection to the compositor broke");
    }
    if (!connection_) {
        connection_ = WaylandConnection::open();
        if (!connection_) {
            return false;
        }
        qCInfo(lcClipboard) << "connected to the Wayland compositor";
        // serve() runs whenever the connection has something to handle, first to start the session
        // once the globals are listed.
        connection_->watch([this] { serve(); });
    }
    // With no session yet the globals are not listed: the offer waits in `pending_`, and true
    // tells the caller the item is on its way.
    if (!session_) {
        pending_ = std::move(offer); // set once the compositor has listed its globals
        // A newer item replaces the pending offer and raises the generation. Example: A
        // (generation 1) then B (generation 2) within two seconds; A's timer sees 1 ≠ 2 and does
        // nothing, and only B's timer can give up.
        const unsigned generation = ++pendingGeneration_;
        QTimer::singleShot(kAnswerTimeout, &context_, [this, generation] {
            // startSession() empties `pending_` once the globals arrive, which makes the timer do
            // nothing.
            if (pending_ && generation == pendingGeneration_) {
                pending_.reset();
                qCWarning(lcClipboard) << "the Wayland compositor did not answer in time";
                undelivered_();
            }
        });
        return true;
    }
    session_->setSelection(std::move(offer));
    // A failed flush returns false, so the caller sends the item through X11 at once;
    // `undelivered_` is not called here.
    if (!connection_->flush()) {
        retire("the connection to the compositor broke");
        return false;
    }
    return true;
}

bool DataControlClipboard::ownsClipboard() const {
    return session_ && session_->selection() == DataControlSession::Selection::Confirmed;
}

bool DataControlClipboard::holdsItem() const {
    // An item still waiting for the globals counts as held, so the pasteboard does not report it
    // taken meanwhile.
    if (pending_) {
        return true;
    }
    return session_ && (session_->selection() == DataControlSession::Selection::Offered ||
                        session_->selection() == DataControlSession::Selection::Confirmed);
}

void DataControlClipboard::serve() {
    if (!connection_) {
        return;
    }
    if (connection_->broken()) {
        // Both are read before retire() moves `session_` away.
        const bool shown = ownsClipboard();
        const bool undelivered =
            pending_ ||
            (session_ && session_->selection() == DataControlSession::Selection::Offered);
        retire(shown ? "the compositor went away with our item"
                     : "the connection to the compositor broke");
        if (undelivered) {
            undelivered_();
        }
        return;
    }
    // When the globals are listed the session starts; when the device is ended the connection
    // goes, without a fallback.
    if (!session_ && connection_->ready()) {
        startSession();
    } else if (session_ && session_->finished()) {
        retire("the compositor ended our data device");
    }
}

void DataControlClipboard::startSession() {
    const auto protocol = preferredDataControl(connection_->interfaces());
    const auto seat = connection_->global("wl_seat");
    if (!protocol || !seat) {
        // Read before retire(), which empties `pending_`.
        const bool undelivered = pending_.has_value();
        retire(!protocol ? "the compositor offers no data-control protocol"
                         : "the compositor has no seat");
        if (undelivered) {
            undelivered_();
        }
        return;
    }
    qCInfo(lcClipboard).noquote() << "setting the clipboard through"
                                  << managerInterface(*protocol).data();
    // The manager global is the one matching the protocol just chosen.
    session_ = makeSession(*protocol, *connection_,
                           *connection_->global(managerInterface(*protocol)), *seat);
    // The item that waited for the globals is offered now.
    if (pending_) {
        session_->setSelection(std::move(*pending_));
        pending_.reset();
    }
    connection_->flush();
}

void DataControlClipboard::retire(const char* why) {
    // Nothing to retire: this can be called again after an earlier retire.
    if (!connection_) {
        return;
    }
    qCWarning(lcClipboard) << "Wayland clipboard connection dropped:" << why;
    // The waiting item is dropped; callers that need a fallback checked it before calling.
    pending_.reset();
    // This may run inside the connection's own dispatch: it goes after the current event.
    retired_.emplace_back(std::move(connection_), std::move(session_));
    QMetaObject::invokeMethod(
        &context_,
        [this] {
            // Sessions are reset before clearing, so their Wayland objects go while their
            // connections still stand.
            for (auto& [connection, session] : retired_) {
                session.reset();
            }
            retired_.clear();
        },
        Qt::QueuedConnection);
}

} // namespace mirelo
