#pragma once
// The ordering panel of the log book and the stations window: its note,
// the list of the table's fields and the key that orders by the one chosen.
// Made hidden; each window fills the list and places the panel.

#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace qso {

struct PanelOrdenar {
    QFrame *panel = nullptr;          // PanelOrdenar
    QLabel *nota = nullptr;           // Label69
    QComboBox *combo = nullptr;       // ComboOrdenar
    QPushButton *continuar = nullptr; // Continuar
};

// `nota` is the window's explanation, `continuar` its key's caption.
PanelOrdenar CreaPanelOrdenar(QWidget *padre, const QString &nota, const QString &continuar);

} // namespace qso
