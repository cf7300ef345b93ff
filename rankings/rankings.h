#pragma once
// The rankings screen's controller: the player's last score, the send form, the three
// leaderboards (one shown at a time) and the busy indicator. It opens the send queue and
// the leaderboard copy when its screen starts and talks to the ranking server in three
// kinds of task: the refresh (`GET`), the result post (`POST()`) and the queued upload
// (`POST(row)`). The same controller runs the send form of the overlay "Cadastro".
//
// A won result is in one durable place at a time: "Score" in the preferences until its queue
// row (under the result's key, "ScoreKey") has been committed, the row until the server's own
// 201 or its own refusal for good. Every try carries that key, so a repeat is one result to
// the server. A queued row is never uploaded by two tasks at once. A queue that cannot take
// the result leaves it in "Score" while it is sent, until the server's own answer.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/task.h"
#include "platform/scene/color.h"
#include "platform/scene/component.h"
#include "platform/scene/widgets.h"
#include "rankings/data_service_ranking.h"
#include "rankings/ranking_client.h"
#include "rankings/send_queue.h"

namespace rankings {

inline constexpr int listCount = 3;

// The named steps of sending a result where a kill test stops the game (`platform::crashPoint`).
namespace crash {
inline constexpr const char* probed = "send-probed";          // the probe answered, nothing stored yet
inline constexpr const char* queued = "send-queued";          // the queue row committed, "Score" still there
inline constexpr const char* handedOver = "send-handed-over";  // "Score" gone, the POST not yet sent
inline constexpr const char* answered = "send-answered";      // the server answered, nothing settled yet
inline constexpr const char* settled = "send-settled";        // the answer settled, the screen not yet told
inline constexpr const char* uploadAnswered = "upload-answered";  // a queued result's answer, not yet settled
}  // namespace crash
// Error pages and unreadable page replies are retried this often, each after a longer wait.
inline constexpr int maxPageRetries = 3;
inline constexpr float firstRetryDelay = 1.0f;
// Queued results one refresh starts uploading; the refresh that their success asks for
// takes the next ones.
inline constexpr std::size_t uploadsPerRefresh = 8;
// The busy indicator's turn, in degrees per second (negative: clockwise).
inline constexpr float gearTurn = -15.0f;

class Rankings : public platform::Component {
public:
    std::string typeName() const override { return "Rankings"; }
    void describe(platform::Fields& f) override;
    void start() override;
    void update(float dt) override;

    void drawScore();
    std::int32_t shownPoints_ = 0;  // the score the labels show: the last one "Score" held
    // Shows difficulty list n (0 to 2) and marks its selector; any other n shows list 0.
    void SelectRanking(std::int32_t n);
    // The send button: refuses empty inputs, a result already sent or none at all, a class
    // code the server does not take, and a press while a post is on its way, each time
    // saying why on the form's status line.
    void Sender();
    void Refresher();
    void log(const std::string& log);

    platform::Task GET();
    platform::Task POST();
    platform::Task POST(Ranking row);

    platform::Label* timming = nullptr;
    platform::Label* score = nullptr;
    // The difficulty lists; the first label at or below each (a hidden one, under the table
    // of rows) carries the list as text.
    std::vector<platform::GameObject*> ranking;
    std::vector<platform::Button*> selectRanking;
    platform::TextInput* inputName = nullptr;
    platform::TextInput* inputInstitute = nullptr;
    platform::TextInput* inputCountry = nullptr;
    platform::Button* sendButton = nullptr;
    platform::Button* refreshButton = nullptr;
    platform::Color mainColor = platform::Color::white();
    platform::GameObject* gear = nullptr;  // the busy indicator's picture

    // The leaderboard as a table: one container of rows per list, copied from the template
    // (children "Rank", "Name", "Place", "Score", "Time"), and a note shown on an empty list.
    std::vector<platform::GameObject*> rows;
    platform::GameObject* rowTemplate = nullptr;
    std::vector<platform::GameObject*> emptyNotes;
    // What became of the last send, in words (optional).
    platform::Label* status = nullptr;
    // The optional class code, checked with the server while it is typed, and what is
    // known about it, shown only when there is something to say (both optional).
    platform::TextInput* inputClass = nullptr;
    platform::GameObject* classMark = nullptr;
    // The code field's caption: "optional" only while the code is the player's to type.
    platform::GameObject* classCaption = nullptr;

private:
    void classChanged();
    platform::Task checkClass(std::string code, int check);
    void showClassMark();
    ResultExtras currentExtras() const;
    platform::Task refresh(int attempt);
    platform::Task refreshLater(float delay, int attempt);
    void requestRefresh();
    platform::Label* listLabel(int list) const;
    void fillTable(int list, const std::vector<Ranking>& entries, bool offline);
    void replacePage(std::int32_t dificulty, const std::vector<Ranking>& page, bool firstPage);
    Ranking currentResult() const;
    // The key the result to send goes under; one is made for a result won without one.
    std::string resultKey();
    // The result is no longer the preferences' to send.
    void forgetResult();
    // A send cut short between committing the queue row and clearing "Score": the queued
    // copy is the one that goes.
    void forgetQueuedResult();
    // After a POST's answer: a queued row leaves the queue, moves to the refused results, or
    // stays; a result the queue could not take leaves "Score" with the server's own answer.
    PostOutcome settle(const Ranking& row, bool queued, const platform::HttpResponse& reply);
    void holdOnRetryAfter(const platform::HttpResponse& reply);
    const char* sendNewsKey(PostOutcome outcome, bool saved, std::int32_t dificulty) const;
    // The server refused the class code: the result goes without it (queued row `rankingId`,
    // 0 for one the queue could not take), and the form forgets the code.
    void classRefused(std::int32_t rankingId, const std::string& code);
    // The class the result to send was played in is closed or gone, or refused the result:
    // the result goes to the public rankings, and the form's code field is the player's again.
    void dropFixedClass();
    void showClassCaption();
    // After a refusal: whether the player's class is still open; a closed one is left.
    platform::Task recheckJoined(std::string code);
    // The class mark says something that went wrong with the class.
    void sayClass(const std::string& text);
    // Clears a code from the form and from "LastClass", the class mark saying why.
    void forgetClass(const std::string& code, const char* note);
    // The leaderboard copy's rows of one difficulty on its list (none for training).
    void listCopy(std::int32_t dificulty);
    void listCopyWhereUnlisted();
    std::int32_t waitingCount() const;
    void showStatus(const char* key);
    // Between sends: that the server was not reached (with how many results wait in the
    // send queue, if any), else whether there is a result to send, else how many results
    // wait. A send's own news stays until the player refreshes or a refresh cannot reach
    // the server.
    void showIdleStatus();
    // The send button is faded and skipped by the keyboard while there is nothing to send.
    void showSendable();
    bool resultToSend() const;
    void fillList(int list, const std::vector<Ranking>& entries, const char* separator, bool offline);
    void showGear(bool shown);
    bool onRankingScreen() const;
    std::string baseAddress() const;

    std::unique_ptr<DataServiceRanking> ds;
    std::unique_ptr<DataServiceRanking> sd;
    std::unique_ptr<SendQueue> queue_;
    bool refreshing_ = false;
    bool refreshAgain_ = false;
    bool retryWaiting_ = false;
    bool posting_ = false;
    bool offline_ = false;     // the last refresh did not read a single page
    bool sendNews_ = false;    // the status line tells what became of a send
    std::set<std::int32_t> uploading_;
    std::array<bool, listCount> listed_{};  // a list shows rows from a page or from the copy
    float holdUploadsUntil_ = 0.0f;  // game clock; a server's Retry-After
    int shownList_ = 0;
    ClassState classState_ = ClassState::None;
    std::string className_;
    int classCheck_ = 0;  // an answer about an older text is dropped
    // The class the result to send was played in: shown in the form, not to be changed.
    std::string fixedClass_;
};

}  // namespace rankings
