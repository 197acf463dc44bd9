// A one-line label that never widens its window: a text longer than the
// room it has is shown cut in the middle with "…", at spaces between words
// (the whole text in its tooltip).
#pragma once

#include <QLabel>

namespace orvel::ui {

class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    QString fullText() const { return full_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    QString full_;
};

} // namespace orvel::ui
