#include "digital/SeleccionPalabra.h"

#include "digital/ControlesDigitales.h"
#include "digital/PalabraRecibida.h"
#include "platform/ui/CampoTexto.h"
#include "qso/VentanaRegistro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>

namespace digital {

namespace {

bool es(const QString &a, const char *b) { return a == QLatin1String(b); }

// Finds the word at the box's caret and selects it, with its separators.
QString palabra(QTextEdit *caja)
{
    const PalabraRecibida p = BuscaPalabra(caja->toPlainText(), caja->textCursor().position());
    QTextCursor cur = caja->textCursor();
    cur.setPosition(p.inicio);
    cur.setPosition(p.inicio + p.largo, QTextCursor::KeepAnchor);
    caja->setTextCursor(cur);
    return p.palabra.toUpper();
}

void bandaYModo(qso::VentanaRegistro &v, const AccionesPalabra &a)
{
    if (a.bandaDesdeRig)
        a.bandaDesdeRig();
    SeleccionaModoDesdeModem(v);
}

void enfoca(QWidget *w)
{
    if (w)
        w->setFocus();
}

QLineEdit *operadorDig(qso::VentanaRegistro &v) { return v.controles().operadorDig; }

void ponOperadorDig(qso::VentanaRegistro &v, const QString &t)
{
    if (QLineEdit *o = operadorDig(v))
        o->setText(t);
}

// A name into the record panel: the digital operator, the name box when
// empty, and the focus there.
void nombreEnRegistro(qso::VentanaRegistro &v, const QString &nombre)
{
    ponOperadorDig(v, nombre);
    if (v.textoCaja(5).isEmpty())
        v.ponCaja(5, nombre);
    enfoca(v.text1(5));
}

} // namespace

void SeleccionaModoDesdeModem(qso::VentanaRegistro &v)
{
    ControlesDigitales *c = v.controlesDigitales();
    if (!c)
        return;
    const QString modo = ModoLogDeModem(c->CBmode->currentText());
    if (modo.isEmpty())
        return;
    for (int i = 0; i <= 11; ++i) {
        QRadioButton *o = v.option3D2(i);
        if (o && o->text().remove(QLatin1Char('&')) == modo) {
            o->click();
            return;
        }
    }
}

void RxDigitalFLibroG(qso::VentanaRegistro &v, QTextEdit *caja, const AccionesPalabra &a)
{
    const QString p = palabra(caja);
    if (p.isEmpty())
        return;
    const TipoPalabra tipo = ClasificaPalabra(p);
    const auto indicativo = [&] {
        if (a.clusterVisible && a.clusterVisible() && a.cancelar)
            a.cancelar();
        v.ponCaja(4, p);
        enfoca(v.text1(4));
        if (a.enterIndicativo)
            a.enterIndicativo();
    };
    if (es(v.ModoOperacion, "MODIFICAR")) {
        if (a.colocaFoco)
            a.colocaFoco();
    } else if (!es(v.ModoOperacion, "ALTA")) {
        // Anything with a digit starts a new contact with it as the callsign.
        if (tipo != TipoPalabra::Nombre) {
            if (a.clusterVisible && a.clusterVisible() && a.cancelar)
                a.cancelar();
            if (a.altaReg)
                a.altaReg();
            if (es(v.ModoOperacion, "ALTA")) {
                v.ponCaja(4, p);
                enfoca(v.text1(4));
                if (a.enterIndicativo)
                    a.enterIndicativo();
            }
        }
    } else {
        switch (tipo) {
        case TipoPalabra::Numero:
            v.ponCaja(20, p);
            enfoca(v.text1(4));
            break;
        case TipoPalabra::Locator:
            v.ponCaja(19, p);
            enfoca(v.text1(19));
            break;
        case TipoPalabra::Indicativo:
            if (p != v.textoCaja(4)) {
                v.ponCaja(5, QString());
                v.ponCaja(19, QString());
                ponOperadorDig(v, QString());
            }
            indicativo();
            break;
        case TipoPalabra::Nombre:
            nombreEnRegistro(v, p);
            break;
        }
    }
    bandaYModo(v, a);
}

void RxDigitalFqsos(qso::VentanaRegistro &v, QTextEdit *caja, const AccionesPalabra &a)
{
    if (es(v.ModoOperacion, "MODIFICAR")) {
        enfoca(v.text1(2));
        return;
    }
    const QString p = palabra(caja);
    if (p.isEmpty())
        return;
    if (es(v.ModoOperacion, "CLUSTER") && a.salCluster)
        a.salCluster();
    // Down the grid to a new line; a grid that cannot open one (its limit
    // reached, told by the Down key) takes no word.
    for (int paso = 0; !es(v.ModoOperacion, "ALTA") && a.lineaAbajo && paso < 2000; ++paso) {
        const QString antes = v.ModoOperacion;
        const ui::CampoTexto *lineaAntes = a.celda ? a.celda(QStringLiteral("Indicativo")) : nullptr;
        a.lineaAbajo();
        if (!es(v.ModoOperacion, "ALTA") && v.ModoOperacion == antes
            && (a.celda ? a.celda(QStringLiteral("Indicativo")) : nullptr) == lineaAntes)
            break;
    }
    if (!es(v.ModoOperacion, "ALTA")) {
        bandaYModo(v, a);
        return;
    }
    const bool enLinea = es(v.AreaFoco, "LINEAQSOS");
    const bool enRegistro = es(v.AreaFoco, "QSO");
    const auto celda = [&](const char *c) { return a.celda ? a.celda(QLatin1String(c)) : nullptr; };
    const auto pon = [](ui::CampoTexto *w, const QString &t) {
        if (w)
            w->setText(t);
    };
    switch (ClasificaPalabra(p)) {
    case TipoPalabra::Numero:
        break;
    case TipoPalabra::Locator:
        if (enLinea) {
            pon(celda("QraLocatorRecibido"), p);
            enfoca(celda("QraLocatorRecibido"));
        } else if (enRegistro) {
            v.ponCaja(19, p);
            enfoca(v.text1(19));
        }
        break;
    case TipoPalabra::Indicativo: {
        ui::CampoTexto *ind = celda("Indicativo");
        const QString enLaLinea = ind ? ind->text() : QString();
        if (!enLaLinea.isEmpty() && (p != v.textoCaja(4) || p != enLaLinea)) {
            // Another station on this line: it starts afresh, stamped now.
            pon(celda("QraLocatorRecibido"), QString());
            pon(celda("Operador"), QString());
            const auto [fecha, hora] = a.fechaHoraUtc ? a.fechaHoraUtc() : std::pair<QString, QString>{};
            pon(celda("FechaQso"), fecha);
            v.ponCaja(2, fecha);
            pon(celda("HoraQso"), hora);
            v.ponCaja(3, hora);
            v.ponCaja(5, QString());
            v.ponCaja(19, QString());
            ponOperadorDig(v, QString());
        }
        if (enLinea) {
            ponOperadorDig(v, celda("Operador") ? celda("Operador")->text() : QString());
            v.ponCaja(19, celda("QraLocatorRecibido") ? celda("QraLocatorRecibido")->text() : QString());
            pon(ind, p);
            enfoca(ind);
            if (a.enterLinea)
                a.enterLinea();
        } else if (enRegistro) {
            v.ponCaja(4, p);
            enfoca(v.text1(4));
            if (a.enterIndicativo)
                a.enterIndicativo();
        }
        break;
    }
    case TipoPalabra::Nombre:
        if (enLinea) {
            pon(celda("Operador"), p);
            enfoca(celda("Operador"));
        } else if (enRegistro) {
            nombreEnRegistro(v, p);
        }
        break;
    }
    bandaYModo(v, a);
}

void RxDigitalFLogConcurso(qso::VentanaRegistro &v, QTextEdit *caja, const AccionesPalabra &a)
{
    const QString p = palabra(caja);
    if (p.isEmpty())
        return;
    if (a.debeBajar && a.debeBajar() && a.lineaAbajo)
        a.lineaAbajo();
    const auto celda = [&](const char *c) { return a.celda ? a.celda(QLatin1String(c)) : nullptr; };
    ui::CampoTexto *numeral = celda("NumeralRecibido");
    ui::CampoTexto *literal = celda("LiteralRecibido");
    switch (ClasificaPalabra(p)) {
    case TipoPalabra::Numero:
        if (numeral)
            numeral->setText(p);
        if (literal && literal->text().isEmpty())
            literal->setText(QStringLiteral("-"));
        break;
    case TipoPalabra::Locator:   // by its form: it holds digits, a callsign here
    case TipoPalabra::Indicativo:
        if (ui::CampoTexto *ind = celda("Indicativo"))
            ind->setText(p);
        break;
    case TipoPalabra::Nombre:
        if (literal)
            literal->setText(p);
        if (numeral && numeral->text().isEmpty())
            numeral->setText(QStringLiteral("0"));
        break;
    }
    bandaYModo(v, a);
    if (a.colocaFoco)
        a.colocaFoco();
}

} // namespace digital
