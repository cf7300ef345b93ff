// The three kinds of task of the rankings screen. Each runs its first step inside the call
// that starts it and dies with the screen's controller; database work sits between waits,
// so every step's work runs inside one frame.
#include <algorithm>
#include <cmath>

#include "gamedata/preference_keys.h"
#include "menus/exit.h"
#include "platform/runtime/crash_point.h"
#include "platform/runtime/engine.h"
#include "platform/services/log.h"
#include "platform/text/format.h"
#include "rankings/rankings.h"
#include "rankings/rankings_texts.h"
#include "rankings/store_transaction.h"

namespace rankings {

platform::Task Rankings::GET() { return refresh(0); }

void Rankings::requestRefresh() {
    // One refresh at a time: a refresh asked for while one runs runs once after it.
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    GET();
}

platform::Task Rankings::refreshLater(float delay, int attempt) {
    retryWaiting_ = true;
    co_await platform::seconds(delay);
    retryWaiting_ = false;
    if (refreshing_) {
        refreshAgain_ = true;
        co_return;
    }
    refresh(attempt);
}

platform::Task Rankings::refresh(int attempt) {
    if (refreshing_) {
        refreshAgain_ = true;
        co_return;
    }
    refreshing_ = true;
    bool badPage = false;
    bool pageRead = false;
    try {
        log(texts::startedGet);
        if (onRankingScreen()) showGear(true);
        drawScore();
        auto probe = engine().http().send(probeRequest(baseAddress()));
        log(texts::waitingProbe);
        const platform::HttpResponse& answer = co_await platform::request(probe);
        if (answer.transportError) {
            log(texts::probeFailed);
            for (std::int32_t d = 1; d <= listCount; ++d) {
                auto entries = sd->GetRanking(d);
                log(texts::offlineList);
                fillList(d - 1, entries, ":", true);
            }
            showGear(false);
            log(texts::offlineDone);
        } else {
            log(texts::probeGood);
            std::vector<Ranking> PendentUploads = ds->GetRanking();
            log(platform::toText(ds->Count()));
            if (engine().time().time >= holdUploadsUntil_) {
                std::size_t started = 0;
                for (const auto& row : PendentUploads) {
                    if (started == uploadsPerRefresh) break;
                    if (uploading_.contains(row.id)) continue;
                    POST(row);
                    ++started;
                }
            }
            bool replaced = false;
            for (int i = 0; i < listCount; ++i) {
                auto page = engine().http().send(pageRequest(baseAddress(), i + 1));
                const platform::HttpResponse& reply = co_await platform::request(page);
                const std::string& rank = reply.body;
                auto entries = readPage(reply);
                if (!entries) {
                    // An error page, an empty or cut body, a JSON without "Fusewick": the lists
                    // and the leaderboard copy keep what they hold.
                    log(texts::retryingGet);
                    badPage = true;
                    continue;
                }
                log(rank);
                replacePage(i + 1, *entries, !replaced);
                replaced = true;
                pageRead = true;
                fillList(i, sd->GetRanking(i + 1), ": ", false);
                showGear(false);
                log(texts::listFilled);
            }
        }
    } catch (const std::exception& error) {
        // A store that fails must not keep every later refresh waiting for this one.
        platform::log::error(std::string("Refresh of the leaderboards failed: ") + error.what());
    }
    refreshing_ = false;
    // Not one page read: what the lists show is this device's copy, and the player is told.
    offline_ = !pageRead;
    if (offline_) sendNews_ = false;
    const bool retrying = badPage && attempt < maxPageRetries && !retryWaiting_;
    if (!retrying) {
        // No more tries: a list that no page has filled shows this device's copy, and the
        // busy indicator stops.
        listCopyWhereUnlisted();
        showGear(false);
    }
    if (!sendNews_) showIdleStatus();
    if (retrying) {
        refreshLater(firstRetryDelay * static_cast<float>(1 << attempt), attempt + 1);
    } else if (refreshAgain_) {
        refreshAgain_ = false;
        GET();
    }
}

void Rankings::replacePage(std::int32_t dificulty, const std::vector<Ranking>& page, bool firstPage) {
    auto keep = [&](const Ranking& r) { return r.Dificulty != dificulty && r.Dificulty >= 1 && r.Dificulty <= listCount; };
    std::vector<Ranking> kept;
    // One transaction from the drop to the last row: a kill on the way leaves the copy as it was.
    Transaction transaction(sd->database());
    if (firstPage) {
        // The copy starts afresh with the first page read, keeping the lists no page has
        // replaced yet: a page that never comes leaves its list as it was.
        for (const auto& r : sd->GetRanking())
            if (keep(r)) kept.push_back(r);
        sd->CreateDB();
    }
    if (!firstPage)
        for (const auto& r : sd->GetRanking(dificulty)) sd->RemoveRanking(r.id);
    for (const auto& r : kept) sd->CreateRanking(r);
    for (const auto& r : page) sd->CreateRanking(r);
    transaction.commit();
}

platform::Task Rankings::POST() {
    if (posting_) co_return;
    posting_ = true;
    showSendable();
    sendNews_ = true;
    const bool overlay = !onRankingScreen();
    try {
        log(texts::startedPost);
        if (overlay) {
            showGear(true);
            menus::Exit::exitAllowed = false;
        }
        showStatus(texts::statusSending);
        auto probe = engine().http().send(probeRequest(baseAddress()));
        const platform::HttpResponse& answer = co_await platform::request(probe);
        platform::crashPoint(crash::probed);

        auto& prefs = engine().preferences();
        const Ranking result = currentResult();
        ResultExtras extras = currentExtras();
        const std::string key = resultKey();
        // From the commit of its queue row on, the row (under the result's key) is the result's
        // one record, and "Score" goes. A kill between the two leaves both: the next start knows
        // the queued copy by its key, and a send of it again would be a repeat the server drops.
        // A queue that lives in memory for this run, or cannot be written, keeps nothing.
        const Ranking row = queue_ && ds->durable() ? queue_->enqueue(result, extras, key) : Ranking{};
        const bool saved = row.id != 0;
        if (saved) platform::crashPoint(crash::queued);
        if (answer.transportError) {
            log(texts::postOffline);
            if (saved) {
                sd->CreateRanking(result);
                prefs.setInt(gamedata::keys::Time, 0);
                drawScore();
                forgetResult();
                listCopy(result.Dificulty);
                showStatus(texts::statusQueued);
                log(texts::savedPost);
            } else {
                // Neither stored nor sent: "Score" keeps it, and Send stays for another try.
                showStatus(texts::statusUnsavedOffline);
            }
            showGear(false);
        } else {
            if (saved) {
                forgetResult();
                uploading_.insert(row.id);
            } else {
                // "Score" keeps the result until the server's own answer.
                showStatus(texts::statusUnsaved);
            }
            platform::crashPoint(crash::handedOver);
            PostOutcome outcome = PostOutcome::Retry;
            for (bool withClass = !extras.classCode.empty();; withClass = false) {
                auto sent = engine().http().send(postRequest(baseAddress(), result, key, extras));
                const platform::HttpResponse& reply = co_await platform::request(sent);
                platform::crashPoint(crash::answered);
                outcome = settle(saved ? row : result, saved, reply);
                if (outcome != PostOutcome::ClassRefused || !withClass) break;
                classRefused(saved ? row.id : 0, extras.classCode);
                extras = {};
            }
            uploading_.erase(row.id);
            platform::crashPoint(crash::settled);
            if (outcome == PostOutcome::Retry || outcome == PostOutcome::ClassRefused) {
                if (saved) {
                    sd->CreateRanking(result);
                    listCopy(result.Dificulty);
                }
            }
            requestRefresh();
            showGear(false);
            showStatus(sendNewsKey(outcome, saved, result.Dificulty));
            log(texts::posted);
        }
    } catch (const std::exception& error) {
        platform::log::error(std::string("Sending the result failed: ") + error.what());
        if (resultToSend()) showStatus(texts::statusUnsavedRetry);
        else showIdleStatus();
    }
    posting_ = false;
    showSendable();
    if (overlay) menus::Exit::exitAllowed = true;
}

platform::Task Rankings::POST(Ranking row) {
    uploading_.insert(row.id);
    try {
        log(texts::startedSavedPost);
        auto probe = engine().http().send(probeRequest(baseAddress()));
        const platform::HttpResponse& answer = co_await platform::request(probe);
        if (answer.transportError) {
            uploading_.erase(row.id);
            log(texts::savedOffline);
            co_return;
        }
        const std::string key = queue_->keyFor(row.id);
        ResultExtras extras = queue_->extrasFor(row.id);
        PostOutcome outcome = PostOutcome::Retry;
        for (bool withClass = !extras.classCode.empty();; withClass = false) {
            auto sent = engine().http().send(postRequest(baseAddress(), row, key, extras));
            const platform::HttpResponse& reply = co_await platform::request(sent);
            platform::crashPoint(crash::uploadAnswered);
            outcome = settle(row, true, reply);
            if (outcome != PostOutcome::ClassRefused || !withClass) break;
            classRefused(row.id, extras.classCode);
            extras = {};
        }
        uploading_.erase(row.id);
        // A result that is still waiting asks for no refresh: against a failing server that
        // would only send it again at once.
        if (outcome != PostOutcome::Retry && outcome != PostOutcome::ClassRefused) requestRefresh();
        log(texts::postedSave);
    } catch (const std::exception& error) {
        uploading_.erase(row.id);
        platform::log::error(std::string("Uploading a saved result failed: ") + error.what());
    }
}

PostOutcome Rankings::settle(const Ranking& row, bool queued, const platform::HttpResponse& reply) {
    const PostOutcome outcome = classify(reply);
    switch (outcome) {
        case PostOutcome::AlreadyStored:
            platform::log::info(texts::alreadyStored);
            [[fallthrough]];
        case PostOutcome::Stored:
            if (queued) queue_->uploaded(row.id);
            else forgetResult();
            break;
        case PostOutcome::Refused:
            if (queued) {
                queue_->refuse(row, reply.status, reply.body);
                platform::log::error(platform::format(texts::refused, reply.status, reply.body));
            } else {
                // Final, and no store to keep it in: the log keeps what was refused.
                platform::log::error(platform::format(texts::refusedUnsaved, reply.status, reply.body, ToString(row)));
                forgetResult();
            }
            break;
        case PostOutcome::ClassRefused:
            // Nothing was stored: the caller sends it again without its class.
            break;
        case PostOutcome::Retry:
            holdOnRetryAfter(reply);
            break;
    }
    return outcome;
}

void Rankings::holdOnRetryAfter(const platform::HttpResponse& reply) {
    if (auto wait = retryAfter(reply)) {
        holdUploadsUntil_ = std::max(holdUploadsUntil_, engine().time().time + *wait);
        if (!retryWaiting_) refreshLater(*wait, maxPageRetries);
    }
}

const char* Rankings::sendNewsKey(PostOutcome outcome, bool saved, std::int32_t dificulty) const {
    switch (outcome) {
        case PostOutcome::Stored:
        case PostOutcome::AlreadyStored:
            // Training results are stored but never listed.
            return dificulty > listCount ? texts::statusSentTraining : texts::statusSent;
        case PostOutcome::Refused: return texts::statusRefused;
        case PostOutcome::ClassRefused:
        case PostOutcome::Retry: break;
    }
    return saved ? texts::statusQueued : texts::statusUnsavedRetry;
}

}  // namespace rankings
