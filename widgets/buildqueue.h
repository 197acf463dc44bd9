// The one way the windows build what is costly and not on screen at start
// (a document laid out, a chart, a window not shown yet): each such piece is
// put into a queue and built at once when something first needs it, or else
// in the idle turns after the first frame of the window the queue waits for,
// in the order the pieces were added. A piece is built in slices: each turn
// of the event loop runs slices for a few milliseconds and then lets input
// and painting go between, so no turn stays busy for long.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

class QWidget;

namespace orvel::ui {

class BuildQueue : public QObject {
    Q_OBJECT

public:
    // One slice of a piece's work, kept short (a few milliseconds); true
    // while work remains, false once the piece is built.
    using Slice = std::function<bool()>;

    // What a turn of the event loop spends on slices before it yields.
    static constexpr int kTurnBudgetMs = 4;

    // A piece's handle, shared by whoever may need it.
    class Piece {
    public:
        Piece() = default;
        // Whether every slice has run.
        bool built() const;
        // Builds the rest of the piece now.
        void need() const;
        // Calls `then` once the piece is built (now if it is), while
        // `context` lives: what works on a piece follows it.
        void onBuilt(QObject *context, std::function<void()> then) const;

    private:
        friend class BuildQueue;
        struct State;
        explicit Piece(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    explicit BuildQueue(QObject *parent = nullptr);
    ~BuildQueue() override;

    // Adds a piece at the end of the queue. Its slices run only while
    // `context` lives.
    Piece add(QObject *context, Slice slice);
    // Moves an unbuilt piece to the front: it is wanted soon, but not so
    // soon that one turn should build it whole.
    void prefer(const Piece &piece);

    // Starts the idle building once `window` has painted its first frame,
    // or at the first turn of the event loop when it is not shown by then.
    void startAfterFirstFrame(QWidget *window);
    // Builds every piece now.
    void finish();
    // Whether every piece added so far is built.
    bool settled() const;

signals:
    // Every piece added so far is built.
    void allBuilt();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start();
    void scheduleTurn();
    void runTurn();
    void dropBuilt();

    std::deque<std::shared_ptr<Piece::State>> pieces_;
    QPointer<QWidget> window_;
    bool started_ = false;
    bool turnQueued_ = false;
};

} // namespace orvel::ui
