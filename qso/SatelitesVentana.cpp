#include "qso/SatelitesVentana.h"

#include "qso/Avisador.h"
#include "qso/ControlesRegistro.h"
#include "qso/Satelites.h"
#include "qso/VentanaRegistro.h"

#include "platform/db/Error.h"
#include "platform/ui/CampoTexto.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace qso {

void CargaListaSatelites(VentanaRegistro &v)
{
    for (const Satelite &s : TablaSatelites())
        v.controles().listaSatelites->addItem(s.nombre);
}

void MarcaOpcionesDe(VentanaRegistro &v, const QString &banda, const QString &modo)
{
    const auto marca = [](QRadioButton *o, bool marcada) {
        if (o->isChecked() == marcada)
            return;
        const QSignalBlocker sin(o);
        o->setAutoExclusive(false);
        o->setChecked(marcada);
        o->setAutoExclusive(true);
    };
    for (int i = 0; i < VentanaRegistro::kBandas; ++i)
        marca(v.option3D1(i), v.option3D1(i)->text() == banda.trimmed());
    for (int i = 0; i < VentanaRegistro::kModos; ++i)
        marca(v.option3D2(i), v.option3D2(i)->text() == modo.trimmed());
}

void MarcaOpcionesDelQso(VentanaRegistro &v, const std::optional<BandaModo> &abierto, bool viaSatelite,
                         const BandaModo &defecto)
{
    if (abierto) {
        MarcaOpcionesDe(v, abierto->banda, abierto->modo);
    } else if (viaSatelite) {
        const ControlesRegistro &c = v.controles();
        MarcaOpcionesDe(v, c.satelite[1]->text(), c.satelite[2]->text());
    } else {
        MarcaOpcionesDe(v, defecto.banda, defecto.modo);
    }
}

void CopiaSateliteAlQso(VentanaRegistro &v, const std::function<void(const QString &banda, const QString &modo)> &ponLinea)
{
    const ControlesRegistro &c = v.controles();
    v.ponCaja(35, c.satelite[0]->text());
    v.ponCaja(9, c.satelite[1]->text());
    v.ponCaja(36, v.textoCaja(9));
    v.ponCaja(10, c.satelite[2]->text());
    v.ponCaja(37, c.satelite[3]->text());
    if (ponLinea)
        ponLinea(c.satelite[1]->text(), c.satelite[2]->text());
}

void MuestraSatelite(VentanaRegistro &v, int indice)
{
    ControlesRegistro &c = v.controles();
    const Satelite &s = TablaSatelites().at(size_t(indice));
    c.satelite[0]->setText(s.nombre);
    c.satelite[1]->setText(s.subida);
    c.satelite[2]->setText(s.modo);
    c.satelite[3]->setText(s.bajada);
    const QSignalBlocker bloqueo(c.listaSatelites);
    c.listaSatelites->setCurrentIndex(indice);
}

void CargaSateliteActual(VentanaRegistro &v, const QString &fichero)
{
    const QString nombre = LeeSateliteGuardado(fichero);
    QComboBox *lista = v.controles().listaSatelites;
    int elegido = 0;
    for (int i = 0; i < lista->count() && !nombre.isEmpty(); ++i) {
        if (lista->itemText(i) == nombre) {
            elegido = i;
            break;
        }
    }
    MuestraSatelite(v, elegido);
}

bool GuardaSateliteActual(const VentanaRegistro &v, const QString &fichero)
{
    return GuardaSateliteFichero(fichero, v.controles().satelite[0]->text());
}

void CargaCombosTransverter(VentanaRegistro &v, int indiceDe, int indiceA)
{
    ControlesRegistro &c = v.controles();
    const QSignalBlocker b1(c.transverterDe), b2(c.transverterA);
    for (int i = 0; i < VentanaRegistro::kBandas; ++i) {
        const QString rotulo = v.option3D1(i)->text();
        if (rotulo == QLatin1String("1.8") || rotulo == QLatin1String("3.5"))
            continue;
        c.transverterDe->addItem(rotulo);
        c.transverterA->addItem(rotulo);
    }
    c.transverterDe->setCurrentIndex(indiceDe);
    c.transverterA->setCurrentIndex(indiceA);
    IndicesTransverterActuales() = {indiceDe, indiceA};
}

void ConectaCombosTransverter(VentanaRegistro &v, const QString &rutaLibro, Avisador &avisos)
{
    const ControlesRegistro &c = v.controles();
    const QString *ruta = &rutaLibro;
    Avisador *a = &avisos;
    for (const bool de : {true, false}) {
        QComboBox *combo = de ? c.transverterDe : c.transverterA;
        QObject::connect(combo, &QComboBox::activated, &v, [ruta, a, de](int indice) {
            try {
                EligeTransverter(*ruta, de, indice);
            } catch (const db::Error &e) {
                a->mensaje(e.message(), QStringLiteral("ERROR"), ui::Icono::Error);
            }
        });
    }
}

bool EventoCajaSatelite(VentanaRegistro &v, QObject *o, QEvent *e, const std::function<void()> &enter)
{
    for (ui::CampoTexto *s : v.controles().satelite) {
        if (o != s)
            continue;
        const auto fondo = [s](QColor color) {
            QPalette p = s->palette();
            p.setColor(QPalette::Base, color);
            s->setPalette(p);
        };
        if (e->type() == QEvent::FocusIn) {
            fondo(QColor(0, 255, 255));
        } else if (e->type() == QEvent::FocusOut) {
            fondo(QColor(255, 255, 255));
            s->setText(s->text().trimmed());
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                enter();
                return true;
            }
        }
        return false;
    }
    return false;
}

} // namespace qso
