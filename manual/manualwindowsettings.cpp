#include "manual/manualwindowsettings.h"

#include "widgets/safesettings.h"

namespace orvel::manual {

namespace {

const QString kGeometryKey = QStringLiteral("ManualWindow/geometry");
const QString kDocumentKey = QStringLiteral("ManualWindow/document");
const QString kZoomKey = QStringLiteral("ManualWindow/zoom");

} // namespace

QString ManualSettings::defaultFile()
{
    return orvel::ui::SafeSettings::userFile(QStringLiteral("OrvelProject"), QStringLiteral("OrvelProject"));
}

ManualSettings::ManualSettings(QString file) : file_(std::move(file)) {}

ManualKept ManualSettings::read() const
{
    const orvel::ui::SafeSettings settings(file_);
    ManualKept kept;
    kept.geometry = settings.value(kGeometryKey).toByteArray();
    kept.zoom = settings.value(kZoomKey, 100).toInt(&kept.zoomValid);
    kept.document = settings.value(kDocumentKey).toString();
    return kept;
}

void ManualSettings::write(const ManualKept &kept) const
{
    orvel::ui::SafeSettings settings(file_);
    settings.setValue(kGeometryKey, kept.geometry);
    settings.setValue(kDocumentKey, kept.document);
    settings.setValue(kZoomKey, kept.zoom);
    settings.save();
}

} // namespace orvel::manual
