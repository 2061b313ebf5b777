#include "contestlog/ColumnasConcurso.h"

#include "contestlog/ColumnasLinea.h"
#include "contestlog/FLogConcurso.h"

#include "callsigns/Indicativo.h"
#include "callsigns/Locator.h"
#include "qso/Avisador.h"
#include "stations/TextosFicha.h"

#include "platform/ui/CampoTexto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace contestlog {

namespace {

const char *const kColumnasConFoco[] = {"QraLocatorRecibido", "QraLocatorEnviado", "LiteralRecibido"};

bool editandoLinea(const FLogConcurso &v)
{
    return EnEstado(v.ModoOperacionConcurso, "ALTA") || EnEstado(v.ModoOperacionConcurso, "MODIFICAR");
}

} // namespace

void ColumnasConcurso::conecta()
{
    for (int fila = 0; fila < kLineasPorPagina; ++fila)
        for (const char *n : kColumnasConFoco) {
            const QString columna = QLatin1String(n);
            ui::CampoTexto *celda = v_.celda(columna, fila);
            connect(celda, &ui::CampoTexto::focoRecibido, this, [this, fila, columna] { entra(fila, columna); });
            connect(celda, &ui::CampoTexto::focoPerdido, this,
                    [this, celda, fila, columna] { sale(celda, fila, columna); });
        }
}

void ColumnasConcurso::entra(int fila, const QString &columna)
{
    if (fila != v_.LineaActual)
        return;
    const FocoColumna f = FocoDeColumna(v_.ajustes_, columna, EnEstado(v_.ModoOperacionConcurso, "ALTA"));
    if (f.sinFicha)
        v_.boton(v_.Libro)->setEnabled(false);
    if (f.libera)
        v_.celdaActual(columna)->setBloqueoRaton(false);
}

void ColumnasConcurso::sale(ui::CampoTexto *celda, int fila, const QString &columna)
{
    // Left for a message box, a popup or another window only: the operator did not leave the column.
    if (celda->salidaSoloDeVentana() || fila != v_.LineaActual || !editandoLinea(v_))
        return;
    const FocoColumna f = FocoDeColumna(v_.ajustes_, columna, EnEstado(v_.ModoOperacionConcurso, "ALTA"));
    const auto linea = [this](const char *c) { return v_.celdaActual(QLatin1String(c))->text(); };
    // Left for a command button (clicked, or its function key) or for the
    // record card of a store refused there: the command checks what it needs
    // and tells it once, and puts the focus where it belongs. The column is
    // left quietly: its locators checked without a word, the card key back.
    const bool callado = qobject_cast<QAbstractButton *>(QApplication::focusWidget()) || v_.datosQsos()->isVisible();
    bool locatorsBien = true;
    if (f.compruebaLocators) {
        float km = 0;
        int caja = 0;
        callsigns::SinAvisos sinAvisos;   // a refused store's check has told what is wrong
        callsigns::Avisos &avisos = callado ? static_cast<callsigns::Avisos &>(sinAvisos) : *v_.servicios_.avisos;
        locatorsBien =
            callsigns::CalculaKmLocators(linea("QraLocatorEnviado"), linea("QraLocatorRecibido"), km, caja, avisos);
        if (!locatorsBien && !callado) {
            QTimer::singleShot(0, celda, [this, celda, fila] {
                if (fila == v_.LineaActual && editandoLinea(v_) && celda->isVisible())
                    celda->setFocus();
            });
            return;
        }
    }
    if (f.locatorAFicha && locatorsBien) {
        QString base = linea("Indicativo"), barra;
        callsigns::SeparaIndicativo(base, barra);
        if (barra.isEmpty())
            v_.text2(stations::CampoQraLocator)->setText(linea("QraLocatorRecibido"));
    }
    if (f.sinFicha)
        v_.boton(v_.Libro)->setEnabled(true);
    if (!f.repeticion || callado)
        return;
    const qint64 repetido = v_.indicativo_.BuscaQsoRepetido(linea("Indicativo").trimmed());
    if (repetido == 0)
        return;
    v_.pitido();
    v_.indicativo_.MuestraQsoRepetido(repetido);
    QTimer::singleShot(0, celda, [this, fila] {
        if (fila == v_.LineaActual && editandoLinea(v_) && !v_.datosQsos()->isVisible())
            v_.celdaActual(QStringLiteral("Duplicado"))->setFocus();
    });
}

} // namespace contestlog
