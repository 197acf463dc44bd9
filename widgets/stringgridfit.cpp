#include "widgets/stringgridfit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace gridfit {

// Advances of the characters numbers are written with, for one font, and
// whether they simply add up in that font: no kerning or other shaping
// between any two of them. The advances are multiples of 1/64 px, so the
// sums are exact.
struct TextWidths::NumberAdvances {
    static constexpr char16_t kChars[] = u"0123456789-";
    static constexpr int kCount = int(std::size(kChars)) - 1;

    bool additive = false;
    qreal advance[kCount] = {};

    static int indexOf(char16_t c)
    {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        return c == u'-' ? 10 : -1;
    }

    explicit NumberAdvances(const QFont &font)
    {
        const QFontMetricsF fm(font);
        for (int i = 0; i < kCount; ++i)
            advance[i] = fm.horizontalAdvance(QChar(kChars[i]));
        for (int i = 0; i < kCount; ++i) {
            for (int j = 0; j < kCount; ++j) {
                const QChar pair[2] = {QChar(kChars[i]), QChar(kChars[j])};
                if (fm.horizontalAdvance(QString(pair, 2)) != advance[i] + advance[j])
                    return;
            }
        }
        additive = true;
    }

    // The width of a text made only of these characters; negative for any
    // other text, which is then shaped.
    qreal sum(const QString &text) const
    {
        if (!additive)
            return -1;
        qreal total = 0;
        for (const QChar c : text) {
            const int i = indexOf(c.unicode());
            if (i < 0)
                return -1;
            total += advance[i];
        }
        return total;
    }
};

// One table per font, shared by every grid: the grids of a window share
// their font, and checking a font's pairs costs a hundred shapings.
std::shared_ptr<const TextWidths::NumberAdvances> TextWidths::numberAdvances(const QFont &font)
{
    static QHash<QString, std::shared_ptr<const NumberAdvances>> tables;
    const QString key = font.key();
    auto it = tables.constFind(key);
    if (it == tables.constEnd())
        it = tables.insert(key, std::make_shared<const NumberAdvances>(font));
    return *it;
}

TextWidths::TextWidths(const QFont &font) : font_(font), numbers_(numberAdvances(font)) {}

TextWidths::~TextWidths() = default;

int TextWidths::of(const QString &text) const
{
    const qreal number = numbers_->sum(text);
    if (number >= 0)
        return static_cast<int>(std::ceil(number));
    // Other texts recur too (headings, labels): each width is kept, as
    // measuring a text means shaping it.
    const auto known = shaped_.constFind(text);
    if (known != shaped_.constEnd())
        return *known;
    if (shaped_.size() > 4096)
        shaped_.clear();
    const int width = static_cast<int>(std::ceil(QFontMetricsF(font_).horizontalAdvance(text)));
    shaped_.insert(text, width);
    return width;
}

int fullWidth(const QList<Column> &columns)
{
    int sum = 0;
    for (const Column &c : columns)
        sum += std::max(c.designed, c.need);
    return sum;
}

int leastWidth(const QList<Column> &columns)
{
    int sum = 0;
    for (const Column &c : columns)
        sum += c.need;
    return sum;
}

int capped(const Column &column, int cap)
{
    const int designed = cap < 0 ? column.designed : std::min(column.designed, cap);
    return std::max(designed, column.need);
}

int widthCap(const QList<Column> &columns, int available)
{
    // The row fits as designed, or cannot fit even with each column as
    // narrow as its text: the designed widths stand, widened where needed.
    if (fullWidth(columns) <= available || leastWidth(columns) > available)
        return -1;
    int widestDesigned = 0;
    for (const Column &c : columns)
        widestDesigned = std::max(widestDesigned, c.designed);
    const auto total = [&columns](int cap) {
        int sum = 0;
        for (const Column &c : columns)
            sum += capped(c, cap);
        return sum;
    };
    int lo = 0;              // fits
    int hi = widestDesigned; // does not fit
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (total(mid) <= available ? lo : hi) = mid;
    }
    return lo;
}

int grownWidth(int designedWidth, int room, int rowWidth, int spaceAsDesigned)
{
    return std::clamp(designedWidth + rowWidth - spaceAsDesigned, designedWidth, std::max(designedWidth, room));
}

} // namespace gridfit
