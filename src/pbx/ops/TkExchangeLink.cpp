/*
 * Routes notices from the chosen link to the engine or the operation dialog. Open installs
 * mainSide_ as the first receiver, and SetTarget can switch to dialogSide_ later. When the link
 * closes, the receiving side concludes the running operation as lost before closing its dialog.
 * Attach has to come first, because mainSide_ drops notices while its engine is null.
 */
#include "pbx/ops/TkExchangeLink.h"

#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/Operation.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

TkExchangeLink::TkExchangeLink(CtiRequests& requests, std::function<TkLink*()> chooseLink)
    : requests_(requests), chooseLink_(std::move(chooseLink)) {}

void TkExchangeLink::Attach(ConnectionEngine& engine) {
    engine_ = &engine;
    mainSide_.engine = &engine;
    dialogSide_.engine = &engine;
}

// The choice is made anew on each call. If it yields no link, requests_ is given the null pointer
// too and the result is false.
bool TkExchangeLink::Open(int portNumber, int baudIndex) {
    link_ = chooseLink_ ? chooseLink_() : nullptr;
    requests_.SetLink(link_);
    return link_ && link_->Open(&mainSide_, portNumber, baudIndex);
}

std::string TkExchangeLink::OpenFailure() const {
    return describe_ ? describe_() : std::string();
}

bool TkExchangeLink::Close() {
    return link_ && link_->Close();
}

void TkExchangeLink::SetTarget(LinkTarget target) {
    if (!link_)
        return;
    // Without a current operation dialog, the main window's side stays the receiver even if the
    // dialog was asked for.
    if (target == LinkTarget::OperationDialog && engine_ && engine_->OpDlg()) {
        dialogSide_.dialog = engine_->OpDlg();
        link_->SetTarget(&dialogSide_);
    } else {
        link_->SetTarget(&mainSide_);
    }
}

void TkExchangeLink::AdoptConnection(std::uint16_t number, std::uint8_t echoedByte) {
    requests_.MatchConnection(number, echoedByte);
}

void TkExchangeLink::MainWindowSide::OnLinkMessage(unsigned param, std::unique_ptr<CtiMsg> buffer) {
    if (engine)
        engine->HandleLinkMessage(engine->OpDlg(), static_cast<int>(param), buffer.get());
}

// The server's end of the conversation closes the operation dialog, as it
// would if it had been the link's target; it never ends the program.
void TkExchangeLink::MainWindowSide::OnLinkClosed() {
    if (engine && engine->OpDlg()) {
        engine->OpDlg()->Op().Conclude(OperationResult::ConnectionLost);
        engine->OpDlg()->OnClose();
    }
}

void TkExchangeLink::DialogSide::OnLinkMessage(unsigned param, std::unique_ptr<CtiMsg> buffer) {
    // Messages arriving after the dialog has ended go to the engine instead of a finished
    // operation.
    if (dialog && !dialog->Ended())
        dialog->OnLinkMessage(static_cast<int>(param), buffer.get());
    else if (engine)
        engine->HandleLinkMessage(engine->OpDlg(), static_cast<int>(param), buffer.get());
}

void TkExchangeLink::DialogSide::OnLinkClosed() {
    if (dialog && !dialog->Ended()) {
        dialog->Op().Conclude(OperationResult::ConnectionLost);
        dialog->OnClose();
    }
}

} // namespace kalvoran
