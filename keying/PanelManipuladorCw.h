#pragma once
// The CW keyer panel of a contest window: the memory keys Ctrl+F1 .. F9 and
// Ctrl+F12 with the memory names, the speed and its keys, Configurar and the
// stop button. The panel follows its keyer's signals; the window hands it
// the keys it sees first.

#include "keying/ConfiguracionCw.h"
#include "keying/ManipuladorCw.h"

#include <QFrame>

#include <array>

class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;

namespace ui { class EtiquetaPulsable; }

namespace keying {

using ui::EtiquetaPulsable;

class PanelManipuladorCw : public QFrame {
    Q_OBJECT
public:
    PanelManipuladorCw(ManipuladorCw &manipulador, QWidget *parent = nullptr);

    QLabel *altF(int i) const;
    QLabel *tituloMem(int i) const;
    QLabel *ppm() const { return ppm_; }
    QPushButton *configurar() const { return configurar_; }
    QPushButton *salirMorse() const { return salirMorse_; }
    QListWidget *listaMemorias() const { return listaMemorias_; }

    // Puts a loaded row on the panel and into the keyer.
    void aplicaAjustes(const AjustesCw &a);
    // Enables or disables the keys (around a voice call or a re-scoring).
    void ActivaMemoriasCw(bool activar);
    // The window's keys: Ctrl+F1 .. F9, Ctrl+F12, Alt/Ctrl+F10 and F11.
    // True when the key was one of them (it is then consumed).
    bool tecla(QKeyEvent *e);

    // Clicks (also the keys' ways in).
    void pulsaMemoria(int i);
    void subeCtrlF10();
    void bajaCtrlF11();

signals:
    // Alt+F10 / Alt+F11 put the focus back on the entry line.
    void focoLinea();
    void configurarPulsado();

private:
    void colorTitulo(int i, ColorTitulo c);
    void colorTecla(int i, bool roja, const QString &rotulo);

    ManipuladorCw &m_;
    std::array<EtiquetaPulsable *, kMemorias> altF_{};
    std::array<QLabel *, kMemorias> titulos_{};
    QLabel *ppm_ = nullptr;
    QLabel *label69_ = nullptr;
    EtiquetaPulsable *masPpm_ = nullptr, *menosPpm_ = nullptr, *ctrlF10_ = nullptr, *ctrlF11_ = nullptr;
    QPushButton *configurar_ = nullptr, *salirMorse_ = nullptr;
    QListWidget *listaMemorias_ = nullptr;
};

} // namespace keying
