// The toolkit's own texts (file and print dialogs, the standard buttons, the
// "already exists" question) in Russian, the program's language, whatever
// the desktop's language is. The program's own texts are Russian already.
#pragma once

class QCoreApplication;

// Installs Qt's Russian translation on `app`; false when the translation
// files are not on the system (the toolkit's texts then stay English).
bool installToolkitTranslations(QCoreApplication &app);
