#pragma once
// Base class of the windows that show a station card beside its QSOs: the
// stations window "FEstaciones" and, through VentanaRegistro, the logging
// windows. It holds the 13 station boxes Text2 with their look-up source
// buttons, the country, distance and statistics panels, the QSO history grid
// and the window state the procedures on them read and write. The windows
// add their layout and behaviour.

#include "qso/ControlesRegistro.h"
#include "qso/MunicipiosRecordados.h"
#include "qso/TablaEstados.h"

#include "platform/ui/CampoTexto.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace qso {

// A whole number that may be the program's shared one: reads and writes go
// to the bound variable once enlaza() is called, to its own value before.
class EleccionCompartida {
public:
    operator int() const { return *valor_; }
    EleccionCompartida &operator=(int v)
    {
        *valor_ = v;
        return *this;
    }
    void enlaza(int &compartida) { valor_ = &compartida; }

private:
    int propia_ = 0;
    int *valor_ = &propia_;
};

class VentanaEstacion : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCajasEstacion = 13; // Text2(0) .. Text2(12)

    // `etiqueta` is the window's name ("FEstaciones" ...). Makes the station
    // boxes, the panels and the grid.
    explicit VentanaEstacion(const QString &etiqueta, QWidget *parent = nullptr);
    ~VentanaEstacion() override;

    QString etiqueta() const { return objectName(); }

    ui::CampoTexto *text2(int i) const { return text2_.at(size_t(i)); }
    ui::CampoTexto *prefijo() const { return prefijo_; }
    ui::CampoTexto *continente() const { return continente_; }
    ui::CampoTexto *waz() const { return waz_; }
    ui::CampoTexto *itu() const { return itu_; }
    QLabel *tituloEstadistica() const { return tituloEstadistica_; }
    // The station panel (boxes Text2).
    QFrame *frameEstaciones() const { return frameEstaciones_; }
    // The five look-up source buttons under "Datos desde".
    QPushButton *baseLocal() const { return baseLocal_; }
    QPushButton *datosVextrel() const { return datosVextrel_; }
    QPushButton *callBook() const { return callBook_; }
    QPushButton *hamCall() const { return hamCall_; }
    QPushButton *fichaWeb() const { return fichaWeb_; }

    // The station boxes Text2(0) .. Text2(12) as the card is to be stored: a
    // box still showing a value worked out only for display gives the card's
    // own value instead.
    QStringList cajasEstacion() const;
    // Station box `i` now shows a value worked out for display; the card holds
    // `guardado`. Holds until anything changes the box.
    void marcaDerivado(int i, const QString &guardado);

    // The QSO entry boxes Text1, which only a logging window has: elsewhere
    // they read empty and take nothing.
    virtual QString textoCaja(int i) const
    {
        Q_UNUSED(i);
        return {};
    }
    virtual void ponCaja(int i, const QString &texto)
    {
        Q_UNUSED(i);
        Q_UNUSED(texto);
    }

    // The panels beside the station boxes (ControlesRegistro.h).
    ControlesEstacion &controles() { return *controles_; }
    const ControlesEstacion &controles() const { return *controles_; }

    // ---- the statistics panel and the grid, completed by each window
    virtual void muestraBandasPais() {}
    virtual void muestraBandasEstacion(const QString &indicativo) { Q_UNUSED(indicativo); }
    // Station, country and statistics panels for row `fila` of the history
    // grid, with the QSO's received locator as distance target.
    virtual void muestraEstacionLinea(int fila, const QString &locator) { Q_UNUSED(fila); Q_UNUSED(locator); }

    // The row of the window's state table: each control it names, found by
    // its object name among the window's own, turned on or off in the row's
    // order.
    void aplicaFila(const FilaEstado &fila);

    // ---- window state the shared procedures read and write
    QString ModoOperacion;          // "", "ALTA", "MODIFICAR", "CONSULTA" ...
    int CampoActual = -1;           // entry box that has (or last had) the focus
    // 1 country marks, 2 the station's bands and modes: one choice for every
    // window once bound to the session's (enlaza), the window's own until then.
    EleccionCompartida TipoEstadistica;
    // This window's municipality and town look-ups of the card and the QSO
    // on show: emptying the station boxes (the QSO boxes) forgets that side.
    MunicipiosRecordados Municipios;

protected:
    // For a window that makes controls of its own between the station boxes
    // and the panels: nothing is made yet. `controles` is the window's panel
    // set (a ControlesRegistro for the logging windows); the window calls
    // creaCajasEstacion and then CreaControlesEstacion.
    VentanaEstacion(const QString &etiqueta, std::unique_ptr<ControlesEstacion> controles, QWidget *parent);
    // The station panel with its boxes and source buttons, the country boxes
    // Prefijo, Continente, Waz, Itu and the statistics title.
    void creaCajasEstacion();

private:
    std::unique_ptr<ControlesEstacion> controles_;
    std::array<ui::CampoTexto *, kCajasEstacion> text2_{};
    ui::CampoTexto *prefijo_ = nullptr;
    ui::CampoTexto *continente_ = nullptr;
    ui::CampoTexto *waz_ = nullptr;
    ui::CampoTexto *itu_ = nullptr;
    QLabel *tituloEstadistica_ = nullptr;
    // Per station box: the card's own value while the box shows a derived one.
    std::array<std::optional<QString>, kCajasEstacion> derivados_{};
    QFrame *frameEstaciones_ = nullptr;
    QPushButton *baseLocal_ = nullptr;
    QPushButton *datosVextrel_ = nullptr;
    QPushButton *callBook_ = nullptr;
    QPushButton *hamCall_ = nullptr;
    QPushButton *fichaWeb_ = nullptr;
};

} // namespace qso
