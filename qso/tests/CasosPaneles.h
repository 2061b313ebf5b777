#pragma once
// The QSO-default panels as tables: one row per (window, control, state,
// area) with the boxes written, the default left in the session and where
// the focus goes. The log book's rows run on FLibroG, the nets window's rows
// on FQsos.
//
// Every row starts from the same defaults: band option 4 ("14"), mode option
// 4 ("SSB"), situation "FIJA", via "Normal" (or "Satélite" when `viaSat`),
// QRP clear, the first satellite (AO7 432 SSB 144) shown, CampoActual 5. The
// watched boxes hold "x" before the row; a box the row does not list must
// still hold it.

#include "qso/PanelesValores.h"
#include "qso/VentanaRegistro.h"

#include "shell/Sesion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace pruebasqso {

enum class Ventana { Libro, Ruedas };
enum class Control { Banda, Modo, Situacion, Via, ListaSatelite, EnterSatelite, Qrp };
// The focus targets: "no move" keeps the focus on a neutral widget.
enum class Foco {
    NoSeMueve, CampoActual, AltaReg, FilaResaltada, LineaNumero, LineaIndicativo, Caja4, TextModo, TextBase,
    Aceptar, Cancelar
};

struct Escrito {
    const char *caja;    // "9" for Text1(9), "L:Banda" for the current line's box
    const char *texto;
};

struct CasoPanel {
    Ventana ventana;
    Control control;
    int indice;          // option or list row (QRP: 1 ticks, 0 clears)
    const char *estado;
    const char *area;
    std::vector<Escrito> escritos;
    const char *defecto; // BandaActual, RstPorDefecto, SituacionBase, PropagacionActual or QrpActual after the row
    Foco foco;
    bool porCat = false; // selected by the rig
    bool viaSat = false;
};

inline std::ostream &operator<<(std::ostream &o, const CasoPanel &c)
{
    static const char *const controles[] = {"Banda", "Modo", "Situacion", "Via", "ListaSatelite",
                                            "EnterSatelite", "Qrp"};
    return o << (c.ventana == Ventana::Libro ? "FLibroG " : "FQsos ") << controles[int(c.control)] << "("
             << c.indice << ") estado \"" << c.estado << "\" area \"" << c.area << "\"" << (c.porCat ? " CAT" : "")
             << (c.viaSat ? " SAT" : "");
}

// clang-format off
inline const std::vector<CasoPanel> &casosPaneles()
{
    using V = Ventana;
    using C = Control;
    using F = Foco;
    static const std::vector<CasoPanel> casos = {
        // ---- band option 6 ("21")
        {V::Libro, C::Banda, 6, "ALTA", "QSO", {{"9", "21"}}, "21", F::CampoActual},
        {V::Libro, C::Banda, 6, "CONSULTA", "QSO", {{"9", "21"}}, "21", F::CampoActual},
        {V::Libro, C::Banda, 6, "MODIFICAR", "QSO", {{"9", "21"}}, "21", F::CampoActual},
        {V::Libro, C::Banda, 6, "ALTA", "QSO", {{"9", "21"}}, "21", F::CampoActual, true},
        {V::Libro, C::Banda, 6, "ALTA", "CONTACTOS", {}, "21", F::FilaResaltada},
        {V::Libro, C::Banda, 6, "DEFINIR MODO", "QSO", {}, "21", F::TextModo},
        {V::Libro, C::Banda, 6, "CAMBIAR BASE", "QSO", {}, "21", F::TextBase},
        {V::Libro, C::Banda, 6, "CLUSTER", "CLUSTER", {}, "21", F::Aceptar},
        {V::Libro, C::Banda, 6, "", "QSO", {}, "21", F::AltaReg},
        {V::Libro, C::Banda, 6, "QSL", "QSO", {}, "21", F::AltaReg},
        {V::Ruedas, C::Banda, 6, "ALTA", "LINEAQSOS", {{"L:Banda", "21"}}, "21", F::LineaIndicativo},
        {V::Ruedas, C::Banda, 6, "MODIFICAR", "LINEAQSOS", {{"L:Banda", "21"}}, "21", F::LineaIndicativo},
        {V::Ruedas, C::Banda, 6, "ALTA", "QSO", {{"9", "21"}}, "21", F::Caja4},
        {V::Ruedas, C::Banda, 6, "ALTA", "CLUSTER", {}, "21", F::NoSeMueve},
        {V::Ruedas, C::Banda, 6, "CONSULTA", "QSO", {}, "21", F::LineaNumero},
        {V::Ruedas, C::Banda, 6, "CLUSTER", "CLUSTER", {}, "21", F::Cancelar},
        {V::Ruedas, C::Banda, 6, "", "LINEAQSOS", {}, "21", F::LineaNumero},
        {V::Ruedas, C::Banda, 6, "ALTA", "LINEAQSOS", {{"L:Banda", "21"}}, "21", F::NoSeMueve, true},
        {V::Ruedas, C::Banda, 6, "", "LINEAQSOS", {}, "21", F::NoSeMueve, true},

        // ---- mode option 1 ("CW") and 5 ("FM")
        {V::Libro, C::Modo, 1, "ALTA", "QSO", {{"10", "CW"}, {"11", "599"}, {"12", "599"}}, "599", F::CampoActual},
        {V::Libro, C::Modo, 5, "MODIFICAR", "QSO", {{"10", "FM"}, {"11", "59"}, {"12", "59"}}, "59", F::CampoActual},
        {V::Libro, C::Modo, 1, "CONSULTA", "QSO", {{"10", "CW"}}, "599", F::CampoActual},
        {V::Libro, C::Modo, 1, "ALTA", "CONTACTOS", {}, "599", F::FilaResaltada},
        {V::Libro, C::Modo, 1, "CLUSTER", "CLUSTER", {}, "599", F::Aceptar},
        {V::Libro, C::Modo, 1, "", "QSO", {}, "599", F::AltaReg},
        {V::Libro, C::Modo, 1, "ALTA", "QSO", {{"10", "CW"}, {"11", "599"}, {"12", "599"}}, "599", F::CampoActual, true},
        {V::Ruedas, C::Modo, 1, "ALTA", "LINEAQSOS", {{"L:Modo", "CW"}, {"L:RsEnviado", "599"}, {"L:RsRecibido", "599"}}, "599", F::LineaIndicativo},
        {V::Ruedas, C::Modo, 5, "MODIFICAR", "QSO", {{"10", "FM"}, {"11", "59"}, {"12", "59"}}, "59", F::Caja4},
        {V::Ruedas, C::Modo, 1, "CONSULTA", "QSO", {}, "599", F::LineaNumero},
        {V::Ruedas, C::Modo, 1, "CLUSTER", "CLUSTER", {}, "599", F::Cancelar},
        {V::Ruedas, C::Modo, 5, "ALTA", "QSO", {{"10", "FM"}, {"11", "59"}, {"12", "59"}}, "59", F::NoSeMueve, true},

        // ---- situation option 2 ("Móvil A.") and 0 ("FIJA")
        {V::Libro, C::Situacion, 2, "ALTA", "QSO", {{"1", "/MA"}}, "/MA", F::CampoActual},
        {V::Libro, C::Situacion, 2, "MODIFICAR", "QSO", {{"1", "/MA"}}, "/MA", F::CampoActual},
        {V::Libro, C::Situacion, 0, "CONSULTA", "QSO", {{"1", "FIJA"}}, "FIJA", F::CampoActual},
        {V::Libro, C::Situacion, 2, "ALTA", "CONTACTOS", {}, "/MA", F::FilaResaltada},
        {V::Libro, C::Situacion, 3, "", "QSO", {}, "/MM", F::AltaReg},
        {V::Ruedas, C::Situacion, 2, "ALTA", "LINEAQSOS", {{"1", "/MA"}}, "/MA", F::LineaIndicativo},
        {V::Ruedas, C::Situacion, 2, "MODIFICAR", "LINEAQSOS", {{"1", "/MA"}}, "/MA", F::CampoActual},
        {V::Ruedas, C::Situacion, 2, "ALTA", "QSO", {}, "/MA", F::LineaNumero},
        {V::Ruedas, C::Situacion, 1, "", "LINEAQSOS", {}, "/M", F::LineaNumero},

        // ---- via option 1 ("Satélite"), 0 ("Normal"), 3 ("Reb. Lunar")
        {V::Libro, C::Via, 1, "ALTA", "QSO", {{"14", "SAT"}, {"35", "AO7"}, {"9", "432"}, {"36", "432"}, {"10", "SSB"}, {"37", "144"}}, "SAT", F::CampoActual},
        {V::Libro, C::Via, 0, "MODIFICAR", "QSO", {{"14", "N"}, {"35", ""}, {"36", ""}, {"37", ""}, {"9", "14"}, {"10", "SSB"}}, "N", F::CampoActual, false, true},
        {V::Libro, C::Via, 3, "CONSULTA", "QSO", {{"14", "EME"}}, "EME", F::CampoActual},
        {V::Libro, C::Via, 1, "ALTA", "CONTACTOS", {}, "SAT", F::FilaResaltada},
        {V::Libro, C::Via, 4, "", "QSO", {}, "REP", F::AltaReg},
        {V::Ruedas, C::Via, 1, "ALTA", "LINEAQSOS", {{"14", "SAT"}, {"35", "AO7"}, {"9", "432"}, {"36", "432"}, {"10", "SSB"}, {"37", "144"}, {"L:Banda", "432"}, {"L:Modo", "SSB"}}, "SAT", F::LineaIndicativo},
        {V::Ruedas, C::Via, 0, "ALTA", "LINEAQSOS", {{"14", "N"}, {"35", ""}, {"36", ""}, {"37", ""}, {"L:Banda", "14"}, {"L:Modo", "SSB"}}, "N", F::LineaIndicativo, false, true},
        {V::Ruedas, C::Via, 0, "MODIFICAR", "LINEAQSOS", {{"14", "N"}, {"35", ""}, {"36", ""}, {"37", ""}, {"L:Banda", "14"}, {"L:Modo", "SSB"}}, "N", F::CampoActual, false, true},
        {V::Ruedas, C::Via, 5, "CONSULTA", "LINEAQSOS", {{"14", "TR"}}, "TR", F::CampoActual},
        {V::Ruedas, C::Via, 1, "ALTA", "QSO", {}, "SAT", F::LineaNumero},
        {V::Ruedas, C::Via, 2, "", "LINEAQSOS", {}, "MS", F::LineaNumero},

        // ---- satellite list row 8 (ISS 432 FM 144): no area test
        {V::Libro, C::ListaSatelite, 8, "ALTA", "QSO", {{"14", "N"}, {"35", ""}, {"36", ""}, {"37", ""}}, "ISS", F::CampoActual},
        {V::Libro, C::ListaSatelite, 8, "MODIFICAR", "QSO", {{"14", "SAT"}, {"35", "ISS"}, {"9", "432"}, {"36", "432"}, {"10", "FM"}, {"37", "144"}}, "ISS", F::CampoActual, false, true},
        {V::Libro, C::ListaSatelite, 8, "CONSULTA", "QSO", {{"14", "N"}}, "ISS", F::CampoActual},
        {V::Libro, C::ListaSatelite, 8, "", "QSO", {}, "ISS", F::AltaReg},
        // The nets window stores its QSO from the line: the line takes the satellite's band and mode too.
        {V::Ruedas, C::ListaSatelite, 8, "ALTA", "QSO", {{"14", "SAT"}, {"35", "ISS"}, {"9", "432"}, {"36", "432"}, {"10", "FM"}, {"37", "144"}, {"L:Banda", "432"}, {"L:Modo", "FM"}}, "ISS", F::LineaIndicativo, false, true},
        {V::Ruedas, C::ListaSatelite, 8, "MODIFICAR", "LINEAQSOS", {{"14", "N"}, {"35", ""}, {"36", ""}, {"37", ""}}, "ISS", F::CampoActual},
        {V::Ruedas, C::ListaSatelite, 8, "", "LINEAQSOS", {}, "ISS", F::LineaNumero},

        // ---- Enter in a satellite box: copies whatever the via
        {V::Libro, C::EnterSatelite, 0, "ALTA", "QSO", {{"35", "AO7"}, {"9", "432"}, {"36", "432"}, {"10", "SSB"}, {"37", "144"}}, "N", F::CampoActual},
        {V::Libro, C::EnterSatelite, 0, "CONSULTA", "QSO", {}, "N", F::CampoActual},
        {V::Libro, C::EnterSatelite, 0, "", "QSO", {}, "N", F::AltaReg},
        {V::Ruedas, C::EnterSatelite, 0, "ALTA", "LINEAQSOS", {{"35", "AO7"}, {"9", "432"}, {"36", "432"}, {"10", "SSB"}, {"37", "144"}, {"L:Banda", "432"}, {"L:Modo", "SSB"}}, "N", F::LineaIndicativo},
        {V::Ruedas, C::EnterSatelite, 0, "MODIFICAR", "LINEAQSOS", {{"35", "AO7"}, {"9", "432"}, {"36", "432"}, {"10", "SSB"}, {"37", "144"}, {"L:Banda", "432"}, {"L:Modo", "SSB"}}, "N", F::CampoActual},
        {V::Ruedas, C::EnterSatelite, 0, "", "LINEAQSOS", {}, "N", F::LineaNumero},

        // ---- QRP ticked
        {V::Libro, C::Qrp, 1, "ALTA", "QSO", {{"15", "QRP"}}, "QRP", F::CampoActual},
        {V::Libro, C::Qrp, 1, "CONSULTA", "CONTACTOS", {{"15", "QRP"}}, "QRP", F::CampoActual},
        {V::Libro, C::Qrp, 1, "", "QSO", {}, "QRP", F::AltaReg},
        {V::Ruedas, C::Qrp, 1, "ALTA", "LINEAQSOS", {{"15", "QRP"}}, "QRP", F::LineaIndicativo},
        {V::Ruedas, C::Qrp, 1, "MODIFICAR", "LINEAQSOS", {{"15", "QRP"}}, "QRP", F::CampoActual},
        {V::Ruedas, C::Qrp, 1, "", "LINEAQSOS", {}, "QRP", F::LineaNumero},
    };
    return casos;
}
// clang-format on

inline std::vector<CasoPanel> casosDe(Ventana v)
{
    std::vector<CasoPanel> r;
    for (const CasoPanel &c : casosPaneles())
        if (c.ventana == v)
            r.push_back(c);
    return r;
}

// What a window gives the runner.
struct VentanaPaneles {
    qso::VentanaRegistro *v = nullptr;
    qso::PanelesValores *paneles = nullptr;
    shell::Sesion *sesion = nullptr;
    QWidget *neutro = nullptr;                                 // holds the focus before the row
    std::function<QWidget *(Foco)> objetivo;                   // the widget of a focus target
    std::function<QLineEdit *(const QString &)> celdaLinea;    // nets: the current line's box
};

inline const std::vector<const char *> &cajasVigiladas()
{
    static const std::vector<const char *> c = {"1", "9", "10", "11", "12", "14", "15", "35", "36", "37",
                                                "L:Banda", "L:Modo", "L:RsEnviado", "L:RsRecibido"};
    return c;
}

inline QLineEdit *cajaVigilada(const VentanaPaneles &w, const QString &nombre)
{
    if (nombre.startsWith(QLatin1String("L:")))
        return w.celdaLinea ? w.celdaLinea(nombre.mid(2)) : nullptr;
    return w.v->text1(nombre.toInt());
}

// Puts the window in the row's starting point, runs the row's control and
// checks what it wrote, the default and the focus.
inline void ejecutaCaso(const VentanaPaneles &w, const CasoPanel &caso)
{
    qso::VentanaRegistro &v = *w.v;
    qso::ControlesRegistro &c = v.controles();
    shell::Sesion &s = *w.sesion;
    {
        // The starting defaults, set without running any click.
        std::vector<std::unique_ptr<QSignalBlocker>> bloqueos;
        for (QObject *o : std::initializer_list<QObject *>{v.option3D1(4), v.option3D2(4), c.option3D3[0],
                                                           v.option3D4(caso.viaSat ? 1 : 0), c.ssCheck1,
                                                           c.listaSatelites})
            bloqueos.push_back(std::make_unique<QSignalBlocker>(o));
        v.option3D1(4)->setChecked(true);
        v.option3D2(4)->setChecked(true);
        c.option3D3[0]->setChecked(true);
        v.option3D4(caso.viaSat ? 1 : 0)->setChecked(true);
        c.ssCheck1->setChecked(false);
        c.listaSatelites->setCurrentIndex(0);
    }
    c.satelite[0]->setText(QStringLiteral("AO7"));
    c.satelite[1]->setText(QStringLiteral("432"));
    c.satelite[2]->setText(QStringLiteral("SSB"));
    c.satelite[3]->setText(QStringLiteral("144"));
    s.IndiceBandaActual = 4;
    s.IndiceModoActual = 4;
    s.BandaActual = QStringLiteral("14");
    s.ModoActual = QStringLiteral("SSB");
    s.RstPorDefecto = QStringLiteral("59");
    s.SituacionBase = QStringLiteral("FIJA");
    s.PropagacionActual = caso.viaSat ? QStringLiteral("SAT") : QStringLiteral("N");
    s.QrpActual.clear();
    for (const char *n : cajasVigiladas())
        if (QLineEdit *l = cajaVigilada(w, QString::fromLatin1(n)))
            l->setText(QStringLiteral("x"));
    v.ModoOperacion = QString::fromLatin1(caso.estado);
    v.AreaFoco = QString::fromLatin1(caso.area);
    v.CampoActual = 5;
    // The targets of the state are at hand, as the state's own start leaves them.
    c.aceptar->setEnabled(true);
    c.cancelar->setEnabled(true);
    c.textBase->setEnabled(true);
    c.frameDefModo->setVisible(v.ModoOperacion == QLatin1String("DEFINIR MODO"));
    w.neutro->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.neutro);

    switch (caso.control) {
    case Control::Banda:
        w.paneles->seleccionaBanda(caso.indice, caso.porCat);
        break;
    case Control::Modo:
        w.paneles->seleccionaModo(caso.indice, caso.porCat);
        break;
    case Control::Situacion:
        c.option3D3[size_t(caso.indice)]->click();
        break;
    case Control::Via:
        v.option3D4(caso.indice)->click();
        break;
    case Control::ListaSatelite:
        c.listaSatelites->setCurrentIndex(caso.indice);
        emit c.listaSatelites->activated(caso.indice);
        break;
    case Control::EnterSatelite: {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(c.satelite[size_t(caso.indice)], &enter);
        break;
    }
    case Control::Qrp:
        c.ssCheck1->setChecked(caso.indice != 0);
        break;
    }

    for (const char *n : cajasVigiladas()) {
        QLineEdit *l = cajaVigilada(w, QString::fromLatin1(n));
        if (!l)
            continue;
        QString esperado = QStringLiteral("x");
        for (const Escrito &e : caso.escritos)
            if (QLatin1String(e.caja) == QLatin1String(n))
                esperado = QString::fromUtf8(e.texto);
        EXPECT_EQ(l->text(), esperado) << "caja " << n;
    }
    QString defecto;
    switch (caso.control) {
    case Control::Banda:
        defecto = s.BandaActual;
        EXPECT_EQ(s.IndiceBandaActual, caso.indice);
        break;
    case Control::Modo:
        defecto = s.RstPorDefecto;
        EXPECT_EQ(s.IndiceModoActual, caso.indice);
        EXPECT_EQ(s.ModoActual, v.option3D2(caso.indice)->text());
        break;
    case Control::Situacion:
        defecto = s.SituacionBase;
        break;
    case Control::Via:
    case Control::EnterSatelite:
        defecto = s.PropagacionActual;
        break;
    case Control::ListaSatelite:
        defecto = c.satelite[0]->text();
        break;
    case Control::Qrp:
        defecto = s.QrpActual;
        break;
    }
    EXPECT_EQ(defecto, QString::fromUtf8(caso.defecto));
    QWidget *foco = caso.foco == Foco::NoSeMueve ? w.neutro : w.objetivo(caso.foco);
    ASSERT_NE(foco, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), foco) << "foco "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "ninguno");
}

} // namespace pruebasqso
