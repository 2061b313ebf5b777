#pragma once
// The detail map window: one tile of the detail maps at full size around a
// point, with the point's sub-square marked beside the station's callsign,
// the sub-square of any left click named, the pointer's coordinates, panning
// with the right button, the neighbour tiles and printing of the view.

#include "geo/GeometriaDetalle.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell { struct Sesion; }
namespace ui { class Activacion; class EscaladoVentana; }

namespace geo {

class Detalle : public QWidget {
    Q_OBJECT
public:
    // `base` is the detail maps' database, `mapa` the tile holding the point
    // (lg, lt); `estacion` the callsign written beside it (may be empty).
    // `vuelve` shows the general maps again when this window closes.
    Detalle(shell::Sesion &sesion, const QString &base, const QString &mapa, float lg, float lt,
            const QString &estacion, std::function<void()> vuelve, QWidget *parent = nullptr);
    ~Detalle() override;

    // Shows the window; its activation loads the tile.
    void carga();

    // The `Pais` of the detail map numbered `numero` in `base`.
    static bool LeerMapaNumero(const QString &base, QString &mapa, qint16 numero);

    // ---- for the window's tests
    const VistaDetalle &vista() const { return v_; }
    const QString &mapaDetalle() const { return MapaDetalle; }
    int modoRaton() const { return ModoRaton; }
    QLabel *vistaMapa() const { return Picture1; }
    QFrame *marcaPunto() const { return Shape1; }
    QFrame *marcaClic() const { return Shape2; }
    QLabel *locatorPunto() const { return LabelQraLocatorB; }
    QLabel *locatorClic() const { return LabelQraLocatorC; }
    QLabel *etiquetaEstacion() const { return LabelEstacion; }
    int cargas() const { return cargas_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    void construye();
    void reajusta();
    void activacion();
    bool cargaTesela();
    void ActivarBotonesMapas();
    void MuestraVistaDetalle();
    void MarcaPuntoDetalle(float x, float y, QFrame *rectangulo, QLabel *etiqueta);
    void SituaPuntoDetalle();
    void OcultaMarcaDetalle();
    void mueveA(Vecino lado);
    void imprime();
    void muestraCoordenadas(float x, float y);
    void muestraAyudaBotones();

    shell::Sesion &s_;
    QString base_;
    QString MapaDetalle;
    float PuntoDetalle[2];
    std::function<void()> vuelve_;
    ui::Activacion *activacion_ = nullptr;
    ui::EscaladoVentana *escalado_ = nullptr;
    VistaDetalle v_;
    QPixmap PicClip1;
    std::array<qint16, 4> MapasVecinos{};
    qint32 LongitudPunto = 700000, LatitudPunto = 700000;
    int ModoRaton = 0;
    bool Arrastrando = false;
    int XAnterior = 0, YAnterior = 0;
    int cargas_ = 0;

    QLabel *LOrigen = nullptr, *Label1 = nullptr, *Picture1 = nullptr, *LabelCarga = nullptr, *AyudaBotones = nullptr;
    QLineEdit *OrigenLg = nullptr, *OrigenLt = nullptr;
    QPushButton *Izquierda = nullptr, *Superior = nullptr, *Inferior = nullptr, *Derecha = nullptr,
                *Imprimir = nullptr, *Salir = nullptr;
    QFrame *Shape1 = nullptr, *Shape2 = nullptr;
    QLabel *LabelQraLocatorB = nullptr, *LabelQraLocatorC = nullptr, *LabelEstacion = nullptr;
};

} // namespace geo
