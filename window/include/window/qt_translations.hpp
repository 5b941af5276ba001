#pragma once

// Qt's own texts (the boxes' context menus among them) in the system's
// language.

namespace vostrimel {

/// Installs Qt's translation for the system's language from Qt's translations
/// folder; English, Qt's own, where none fits. Call once a QCoreApplication
/// exists. Returns whether one was installed.
bool InstallQtTranslation();

} // namespace vostrimel
