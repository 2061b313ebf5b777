#pragma once
// Qt's own texts (file chooser, print dialog, standard buttons) in Spanish,
// from Qt's translations as the system installs them.

class QCoreApplication;

namespace ui {

// Installs Qt's Spanish catalogues on `app`. False when they are not
// installed (the program then works with Qt's English texts).
bool cargaTraduccionesQt(QCoreApplication &app);

} // namespace ui
