#include "widgets/buildqueue.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace orvel::ui {

struct BuildQueue::Piece::State {
    QPointer<QObject> context;
    Slice slice;
    bool done = false;
    bool running = false; // a slice of it is running now
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> followers;

    // Runs one slice; a piece whose context is gone counts as built.
    void step()
    {
        if (done || running)
            return;
        if (!context) {
            finish();
            return;
        }
        running = true;
        const bool more = slice();
        running = false;
        if (!more)
            finish();
    }

    void finish()
    {
        done = true;
        slice = nullptr;
        for (auto &[context, then] : std::exchange(followers, {})) {
            if (context)
                then();
        }
    }
};

bool BuildQueue::Piece::built() const
{
    return !state_ || state_->done;
}

void BuildQueue::Piece::need() const
{
    // A slice that needs its own piece again finds it running: the rest
    // is left to the slice already under way.
    while (state_ && !state_->done && !state_->running)
        state_->step();
}

void BuildQueue::Piece::onBuilt(QObject *context, std::function<void()> then) const
{
    if (built())
        then();
    else
        state_->followers.emplace_back(context, std::move(then));
}

BuildQueue::BuildQueue(QObject *parent) : QObject(parent) {}

BuildQueue::~BuildQueue() = default;

BuildQueue::Piece BuildQueue::add(QObject *context, Slice slice)
{
    auto state = std::make_shared<Piece::State>();
    state->context = context;
    state->slice = std::move(slice);
    pieces_.push_back(state);
    scheduleTurn();
    return Piece(state);
}

void BuildQueue::prefer(const Piece &piece)
{
    const auto at = std::find(pieces_.begin(), pieces_.end(), piece.state_);
    if (at == pieces_.end() || at == pieces_.begin())
        return;
    const std::shared_ptr<Piece::State> state = *at;
    pieces_.erase(at);
    pieces_.push_front(state);
}

void BuildQueue::startAfterFirstFrame(QWidget *window)
{
    window_ = window;
    // The window's first frame is painted in its first update request
    // (its contents may cover it whole, so it gets no paint of its own).
    window->installEventFilter(this);
    QTimer::singleShot(0, this, [this] {
        if (!window_ || !window_->isVisible())
            start();
    });
}

bool BuildQueue::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint)) {
        watched->removeEventFilter(this);
        // The turn that paints the frame ends first.
        QTimer::singleShot(0, this, &BuildQueue::start);
    }
    return QObject::eventFilter(watched, event);
}

void BuildQueue::start()
{
    if (started_)
        return;
    started_ = true;
    if (window_)
        window_->removeEventFilter(this);
    scheduleTurn();
}

void BuildQueue::finish()
{
    // A slice may add pieces of its own; they are built too.
    while (!pieces_.empty()) {
        const std::shared_ptr<Piece::State> state = pieces_.front();
        Piece(state).need();
        if (state->done)
            pieces_.pop_front();
        else
            break; // running further up the stack
    }
    dropBuilt();
}

bool BuildQueue::settled() const
{
    return std::all_of(pieces_.begin(), pieces_.end(), [](const auto &s) { return s->done; });
}

void BuildQueue::dropBuilt()
{
    const bool had = !pieces_.empty();
    pieces_.erase(std::remove_if(pieces_.begin(), pieces_.end(), [](const auto &s) { return s->done; }),
                  pieces_.end());
    if (had && pieces_.empty())
        emit allBuilt();
}

void BuildQueue::scheduleTurn()
{
    if (!started_ || turnQueued_ || pieces_.empty())
        return;
    turnQueued_ = true;
    QTimer::singleShot(0, this, &BuildQueue::runTurn);
}

void BuildQueue::runTurn()
{
    turnQueued_ = false;
    QElapsedTimer turn;
    turn.start();
    dropBuilt();
    while (!pieces_.empty() && turn.elapsed() < kTurnBudgetMs) {
        const std::shared_ptr<Piece::State> state = pieces_.front();
        if (state->running)
            break;
        state->step();
        dropBuilt();
    }
    scheduleTurn();
}

} // namespace orvel::ui
