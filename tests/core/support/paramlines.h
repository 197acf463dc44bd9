// The parameter check's lines, in Russian, as the tests compare them: read
// from the core's own table.
#pragma once

#include "core/params.h"

#include <QString>

namespace labtest::paramlines {

inline QString line(orvel::ParamsLine l)
{
    return QString::fromUtf8(orvel::paramsLine(l, orvel::Language::Russian));
}

inline const QString tooLarge = line(orvel::ParamsLine::NTooLarge);
inline const QString lowered = line(orvel::ParamsLine::NLowered);
inline const QString wrongOrder = line(orvel::ParamsLine::WrongOrder);
inline const QString noInverse = line(orvel::ParamsLine::NoInverse);
inline const QString notTheOrder = line(orvel::ParamsLine::NotTheOrder);

} // namespace labtest::paramlines
