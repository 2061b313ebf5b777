#include "stations/FichaVentana.h"

#include "qso/CajasEstacion.h"
#include "qso/LocatorMunicipio.h"

#include "stations/TextosFicha.h"

#include "callsigns/Indicativo.h"
#include "callsigns/Municipios.h"
#include "callsigns/Provincias.h"
#include "qso/VentanaEstacion.h"
#include "qso/VentanaRegistro.h"
#include "shell/Sesion.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace stations {

namespace {

const QColor kVerde = QColor::fromRgb(kVerdeIluminado);

QString barraDe(const QString &indicativo)
{
    QString base = indicativo;
    QString barra;
    callsigns::SeparaIndicativo(base, barra);
    return barra;
}

// Gives the focus to each station box in turn, so that each box's own entry
// and leaving handling runs on the loaded value.
void recorreCajasEstacion(qso::VentanaEstacion &v, int campos)
{
    for (int n = 0; n < campos && n < qso::VentanaEstacion::kCajasEstacion; ++n)
        v.text2(n)->setFocus();
}

bool muestraFichaHallada(qso::VentanaEstacion &v, ContextoFicha &c, int origen)
{
    c.sesion.OrigenDatosEstacion = qint16(origen);
    MuestraDatosEstacion(v, c);
    recorreCajasEstacion(v, c.guia.numeroCampos());
    return true;
}

} // namespace

// The caption colour is that of an enabled button only: a disabled source
// keeps the style's grey, lit or not, and shows its colour again once enabled.
void IluminaBoton(QPushButton *boton, bool encendido)
{
    QPalette p = boton->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::ButtonText, encendido ? kVerde : QColor(Qt::black));
    boton->setPalette(p);
    QFont f = boton->font();
    f.setBold(encendido);
    boton->setFont(f);
}

void ActivaBotonesBusqueda(qso::VentanaEstacion &v, bool activar)
{
    for (QPushButton *b : {v.baseLocal(), v.datosVextrel(), v.callBook(), v.hamCall(), v.fichaWeb()})
        b->setEnabled(activar);
}

void RestauraBotonesBusqueda(qso::VentanaEstacion &v)
{
    for (QPushButton *b : {v.baseLocal(), v.callBook(), v.hamCall(), v.datosVextrel(), v.fichaWeb()})
        IluminaBoton(b, false);
}

void PreparaFichaModificacion(qso::VentanaEstacion &v, ContextoFicha &c, const QString &indicativo,
                              const QString &operador, const QString &provincia)
{
    // The QSO's own callsign counts as looked up on this line: passing the
    // call box with it unchanged keeps what the QSO was logged with.
    c.ultimoIndicativoRueda = indicativo;
    QString base = indicativo, designador;
    callsigns::SeparaIndicativo(base, designador);
    if (c.guia.ExisteEstacion(base))
        return;
    qso::LimpiaCamposEstacion(v);
    c.guia.ponCampo(CampoIndicativo, base);
    c.guia.ponCampo(CampoOperador, operador);
    c.guia.ponCampo(CampoProvincia, provincia);
    MuestraDatosEstacion(v, c);
}

void MuestraDatosEstacion(qso::VentanaEstacion &v, ContextoFicha &c)
{
    RestauraBotonesBusqueda(v);
    switch (c.sesion.OrigenDatosEstacion) {
    case 1: IluminaBoton(v.baseLocal(), true); break;
    case 2: IluminaBoton(v.hamCall(), true); break;
    case 3: IluminaBoton(v.callBook(), true); break;
    case 4: IluminaBoton(v.fichaWeb(), true); break;
    default: break;
    }
    const int campos = qMin(c.guia.numeroCampos(), int(kCamposEstacion));
    for (int n = 0; n < campos; ++n)
        v.text2(n)->setText(c.guia.campo(n));

    QString cp, poblacion;
    SeparaCajaPoblacion(v.text2(CampoCodigoPostal)->text(), cp, poblacion);
    v.text2(CajaCodigoPostal)->setText(cp);
    v.text2(CampoCodigoPostal)->setText(poblacion);
    DerivaLocatorFicha(v, c.sesion);
}

void DerivaLocatorFicha(qso::VentanaEstacion &v, shell::Sesion &s)
{
    // The names of this card are the ones looked up last, with no locator
    // found yet: none of another card (or another country) reaches this one.
    qso::MunicipiosRecordados &m = v.Municipios;
    m.recuerdaEstacion(v.text2(CampoPoblacion)->text(), v.text2(CampoCodigoPostal)->text());
    const QString provincia = v.text2(CampoProvincia)->text();
    if (!v.text2(CampoQraLocator)->text().isEmpty())
        return;
    const QString municipioFicha = v.text2(CampoPoblacion)->text();
    const QString codigoFicha = v.text2(CampoCodigoMunicipio)->text();

    const QString ruta = s.rutas.municipios();
    const QString prefijo = v.prefijo()->text();
    try {
        qso::LocatorMunicipio(ruta, prefijo, m.NombreMunicipioBuscado, m.CodigoMunicipioBuscado, provincia, false);
        QString codigo;
        callsigns::ObtieneCodigoPoblacion(ruta, prefijo, m.NombreMunicipioBuscado, codigo, provincia);
        if (!codigo.isEmpty()) {
            QString nombre;
            callsigns::CompruebaMunicipio(ruta, nombre, codigo);
            v.text2(CampoPoblacion)->setText(nombre);
            v.text2(CampoCodigoMunicipio)->setText(codigo);
            m.CabeceraMunicipio = nombre;
            m.CodigoMunicipioAnterior = m.CodigoMunicipioBuscado;
        } else {
            qso::LocatorMunicipio(ruta, prefijo, m.CabeceraMunicipio, m.CodigoMunicipioAnterior, provincia, true);
            QString codigoMunicipio;
            callsigns::ObtieneCodigoMunicipio(ruta, m.CabeceraMunicipio, codigoMunicipio, provincia);
            v.text2(CampoCodigoMunicipio)->setText(codigoMunicipio);
        }
    } catch (const db::Error &) {
        // Without the municipality data the card is shown as stored.
    }
    v.text2(CampoQraLocator)->setText(m.reglaEstacion(QString()));
    // What was worked out here is shown, not stored, unless the operator takes it.
    if (!v.text2(CampoQraLocator)->text().isEmpty())
        v.marcaDerivado(CampoQraLocator, QString());
    if (v.text2(CampoPoblacion)->text() != municipioFicha)
        v.marcaDerivado(CampoPoblacion, municipioFicha);
    if (v.text2(CampoCodigoMunicipio)->text() != codigoFicha)
        v.marcaDerivado(CampoCodigoMunicipio, codigoFicha);
}

void ProcesaIndicativoRueda(const QString &indicativo, qso::VentanaRegistro &v, ContextoFicha &c)
{
    if (indicativo.isEmpty()) {
        c.ultimoIndicativoRueda.clear();
        qso::LimpiaCamposEstacion(v);
        c.guia.nuevaFicha();
        return;
    }
    if (indicativo != c.ultimoIndicativoRueda) {
        c.ultimoIndicativoRueda = indicativo;
        QString base = indicativo;
        QString barra;
        callsigns::SeparaIndicativo(base, barra);
        if (c.servicios.muestraPais)
            c.servicios.muestraPais(indicativo);
        c.guia.BuscaOCreaEstacion(base);
        MuestraDatosEstacion(v, c);

        v.ponCaja(5, v.text2(CampoOperador)->text());
        v.ponCaja(33, v.prefijo()->text());
        if (barra.isEmpty()) {
            v.ponCaja(6, v.text2(CampoProvincia)->text());
            v.ponCaja(7, v.text2(CampoPoblacion)->text());
            v.ponCaja(8, v.text2(CampoCodigoMunicipio)->text());
            v.ponCaja(34, v.text2(CampoCodigoPostal)->text());
            v.ponCaja(19, v.text2(CampoQraLocator)->text());
            // The QSO's place is now the card's, as shown: looked up already.
            v.Municipios.recuerdaQso(v.textoCaja(7), v.textoCaja(34));
        }
        v.ponCaja(30, QslManagerDeNotas(v.text2(CampoNotas)->text()));

        if (c.servicios.distanciaQso)
            c.servicios.distanciaQso(barra);
        else
            v.calculaDistanciaQso(barra.isEmpty() ? QVariant() : QVariant(barra));
        if (!v.esLogConcurso() && c.servicios.estadistica)
            c.servicios.estadistica(indicativo);
    }
    if (v.frameEstaciones()->isHidden())
        v.muestraFichaEstacion();
}

void MuestraEstacionLinea(const LineaQso &fila, const QString &locator, qso::VentanaRegistro &v, ContextoFicha &c,
                          bool reanudarCluster)
{
    QString base = fila.indicativo;
    QString barra;
    callsigns::SeparaIndicativo(base, barra);
    if (c.servicios.origenQso)
        c.servicios.origenQso(fila.numeroQso);
    if (!c.guia.ExisteEstacion(base)) {
        qso::LimpiaCamposEstacion(v);
        c.guia.ponCampo(CampoIndicativo, base);
        if (!fila.operador.isEmpty())
            c.guia.ponCampo(CampoOperador, fila.operador);
        if (!fila.provincia.isEmpty())
            c.guia.ponCampo(CampoProvincia, fila.provincia);
    }
    MuestraDatosEstacion(v, c);
    if (c.servicios.muestraPais)
        c.servicios.muestraPais(fila.indicativo);

    QString lejano;
    const QString provinciaFicha = c.guia.campo(CampoProvincia);
    if (!provinciaFicha.isEmpty()) {
        const QString l = callsigns::DatoProvincia(provinciaFicha);
        if (!l.isEmpty())
            lejano = l;
    }
    if (!c.guia.campo(CampoQraLocator).isEmpty())
        lejano = c.guia.campo(CampoQraLocator);
    if (!fila.provincia.isEmpty() && fila.provincia != provinciaFicha) {
        const QString l = callsigns::DatoProvincia(fila.provincia);
        if (!l.isEmpty())
            lejano = l;
    }
    if (!locator.isEmpty()) {
        lejano = locator;
        barra.clear();
    }
    if (c.servicios.distanciaRumbo)
        c.servicios.distanciaRumbo(lejano, barra);

    if (!v.esLogConcurso() && c.servicios.estadistica)
        c.servicios.estadistica(fila.indicativo);
    if (!reanudarCluster) {
        v.muestraFichaEstacion();
        return;
    }
    v.frameEstaciones()->setVisible(false);
    if (v.esLogConcurso())
        v.frameCluster()->setVisible(true);
}

bool PulsaBaseLocal(qso::VentanaEstacion &v, ContextoFicha &c)
{
    QString base = v.text2(CampoIndicativo)->text();
    QString barra;
    callsigns::SeparaIndicativo(base, barra);
    if (!c.guia.buscaFicha(base)) {
        c.guia.nuevaFicha();
        return false;
    }
    return muestraFichaHallada(v, c, 1);
}

bool PulsaCallBook(qso::VentanaEstacion &v, ContextoFicha &c)
{
    return c.guia.RellenaEstacionCallBook(v.text2(CampoIndicativo)->text()) && muestraFichaHallada(v, c, 3);
}

bool PulsaHamCall(qso::VentanaEstacion &v, ContextoFicha &c)
{
    return c.guia.RellenaEstacionHamCall(v.text2(CampoIndicativo)->text()) && muestraFichaHallada(v, c, 2);
}

bool CargaConsultaWeb(qso::VentanaEstacion &v, ContextoFicha &c, const QString &indicativo, const QString &pagina)
{
    if (v.text2(CampoIndicativo)->text() != indicativo)
        return false;
    if (!c.guia.CargaEstacionQrz(pagina, indicativo))
        return false;
    qso::LimpiaCamposEstacion(v);
    return muestraFichaHallada(v, c, 4);
}

// ------------------------------------------------------------- the pickers

void CopiaLocatorEstacion(qso::VentanaRegistro &v, const QString &barra)
{
    const QString actual = v.text2(CampoQraLocator)->text();
    const QString locator = v.Municipios.reglaEstacion(actual);
    if (locator == actual && v.Municipios.locatorEstacion().isEmpty())
        return;
    v.text2(CampoQraLocator)->setText(locator);
    if (barra.isEmpty())
        v.ponCaja(19, locator);
}

void CopiaLocatorQso(qso::VentanaRegistro &v, const QString &barra)
{
    const QString actual = v.textoCaja(19);
    const QString locator = v.Municipios.reglaQso(actual);
    if (locator == actual && v.Municipios.locatorQso().isEmpty())
        return;
    v.ponCaja(19, locator);
    if (barra.isEmpty())
        v.text2(CampoQraLocator)->setText(locator);
}

namespace {

// QSO entry boxes the pickers use.
enum : int { QsoIndicativo = 4, QsoProvincia = 6, QsoMunicipio = 7, QsoCodigo = 8, QsoPueblo = 34 };

// The four pickers differ only in the list (municipalities or towns) and the
// side (station or QSO) they fill. `registro` is the logging window `v` is;
// null in the stations window, whose card stands alone (see
// EligeMunicipioFicha) and which has no QSO side.
void eligeMunicipio(qso::VentanaEstacion &v, qso::VentanaRegistro *registro, shell::Sesion &s,
                    const SelectorMunicipios &selector, bool municipios, bool estacion)
{
    const bool ficha = !registro;
    qso::MunicipiosRecordados &m = v.Municipios;
    ui::CampoTexto *cajaMunicipio = estacion ? v.text2(CampoPoblacion) : registro->text1(QsoMunicipio);
    ui::CampoTexto *cajaPueblo = estacion ? v.text2(CampoCodigoPostal) : registro->text1(QsoPueblo);
    ui::CampoTexto *cajaCodigo = estacion ? v.text2(CampoCodigoMunicipio) : registro->text1(QsoCodigo);
    ui::CampoTexto *cajaNombre = municipios ? cajaMunicipio : cajaPueblo;
    QString &municipioRecordado = estacion ? m.CabeceraMunicipio : m.CabeceraPoblacion;
    QString &locatorMunicipio = estacion ? m.CodigoMunicipioAnterior : m.CodigoPoblacionAnterior;
    QString &nombreRecordado = municipios ? municipioRecordado
                                          : (estacion ? m.NombreMunicipioBuscado : m.NombrePoblacionBuscado);
    QString &locatorRecordado = municipios ? locatorMunicipio
                                           : (estacion ? m.CodigoMunicipioBuscado : m.CodigoPoblacionBuscado);

    EleccionMunicipio e;
    e.ElegirMunicipios = municipios;
    e.ProvinciaMunicipios = estacion ? v.text2(CampoProvincia)->text() : v.textoCaja(QsoProvincia);
    if (selector)
        selector(e);
    const QString barra = ficha ? QString() : barraDe(v.textoCaja(QsoIndicativo));

    if (!e.MunicipioElegido.isEmpty()) {
        const qsizetype parentesis = e.MunicipioElegido.indexOf(QLatin1Char('('));
        QString nombre = parentesis < 0 ? QString() : e.MunicipioElegido.left(parentesis);
        if (!ficha)
            nombre = nombre.trimmed();
        const qsizetype flecha = e.MunicipioElegido.indexOf(QStringLiteral("===>"));
        const QString locator = flecha < 0 ? QString() : e.MunicipioElegido.mid(flecha + 4);
        if (nombre != nombreRecordado) {
            cajaNombre->setText(nombre);
            nombreRecordado = nombre;
            locatorRecordado = locator;
            if (municipios) {
                cajaCodigo->setText(e.CodigoDmeElegido);
            } else if (e.CodigoDmeElegido != QStringLiteral("00000")) {
                QString municipio;
                try {
                    callsigns::CompruebaMunicipio(s.rutas.municipios(), municipio, e.CodigoDmeElegido);
                } catch (const db::Error &) {
                    municipio.clear();
                }
                cajaMunicipio->setText(municipio);
                cajaCodigo->setText(e.CodigoDmeElegido);
                municipioRecordado = municipio;
                locatorMunicipio = locator;
            }
            if (ficha) {
                const QString actual = v.text2(CampoQraLocator)->text();
                const QString nuevo = m.reglaEstacion(actual);
                if (nuevo != actual || !m.locatorEstacion().isEmpty())
                    v.text2(CampoQraLocator)->setText(nuevo);
            } else if (estacion) {
                CopiaLocatorEstacion(*registro, barra);
            } else {
                CopiaLocatorQso(*registro, barra);
            }
        }
    }

    if (!ficha && barra.isEmpty()) {
        // A station at home: its place is the QSO's place.
        auto copia = [estacion](ui::CampoTexto *deEstacion, ui::CampoTexto *deQso) {
            if (estacion)
                deQso->setText(deEstacion->text());
            else
                deEstacion->setText(deQso->text());
        };
        copia(v.text2(CampoPoblacion), registro->text1(QsoMunicipio));
        copia(v.text2(CampoCodigoMunicipio), registro->text1(QsoCodigo));
        if (!municipios)
            copia(v.text2(CampoCodigoPostal), registro->text1(QsoPueblo));
    }
    cajaNombre->setFocus();
}

} // namespace

void EligeProvinciaEstacion(qso::VentanaRegistro &v, shell::Sesion &s, const SelectorMunicipios &selector)
{
    eligeMunicipio(v, &v, s, selector, true, true);
}

void EligeProvinciaQso(qso::VentanaRegistro &v, shell::Sesion &s, const SelectorMunicipios &selector)
{
    eligeMunicipio(v, &v, s, selector, true, false);
}

void EligeMunicipioEstacion(qso::VentanaRegistro &v, shell::Sesion &s, const SelectorMunicipios &selector)
{
    eligeMunicipio(v, &v, s, selector, false, true);
}

void EligeMunicipioQso(qso::VentanaRegistro &v, shell::Sesion &s, const SelectorMunicipios &selector)
{
    eligeMunicipio(v, &v, s, selector, false, false);
}

void EligeMunicipioFicha(qso::VentanaEstacion &v, shell::Sesion &s, const SelectorMunicipios &selector,
                         bool municipios)
{
    eligeMunicipio(v, nullptr, s, selector, municipios, true);
}

} // namespace stations

namespace stations {

namespace {

enum { VerMunEst, VerPobEst, VerMunLibro, VerPobLibro };

// A picker key of `panel`; it opens FListMun through `selector` and runs
// `elige`. Without a selector it stays disabled.
QPushButton *creaSelector(QWidget *panel, int i, QWidget *ventana, const SelectorMunicipios &selector,
                          std::function<void()> elige)
{
    static const char *const nombres[4] = {"VerMunEst", "VerPobEst", "VerMunLibro", "VerPobLibro"};
    auto *b = new QPushButton(QString::fromLatin1(i % 2 ? "Pob." : "Mun."), panel);
    b->setObjectName(QString::fromLatin1(nombres[i]));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setToolTip(i % 2 ? QStringLiteral("Lista de poblaciones de la provincia")
                        : QStringLiteral("Lista de municipios de la provincia"));
    b->setEnabled(bool(selector));
    QObject::connect(b, &QPushButton::clicked, ventana, [selector, elige = std::move(elige)] {
        if (selector)
            elige();
    });
    return b;
}

// VerMunEst and VerPobEst in the row of the source keys, before the
// address-label key.
void colocaSelectoresEstacion(qso::VentanaEstacion &v, QPushButton *municipios, QPushButton *poblaciones)
{
    if (auto *g = qobject_cast<QGridLayout *>(v.frameEstaciones()->layout())) {
        QLayoutItem *arriba = g->itemAtPosition(0, 0);
        if (auto *fuentes = arriba ? qobject_cast<QHBoxLayout *>(arriba->layout()) : nullptr) {
            fuentes->insertWidget(fuentes->count() - 1, municipios);
            fuentes->insertWidget(fuentes->count() - 1, poblaciones);
        } else {
            g->addWidget(municipios, 2, 0);
            g->addWidget(poblaciones, 3, 0);
        }
    }
}

} // namespace

std::array<QPushButton *, 4> CreaSelectoresMunicipio(qso::VentanaRegistro &v, shell::Sesion &s,
                                                     const SelectorMunicipios &selector)
{
    using Elige = void (*)(qso::VentanaRegistro &, shell::Sesion &, const SelectorMunicipios &);
    static const Elige elecciones[4] = {EligeProvinciaEstacion, EligeMunicipioEstacion, EligeProvinciaQso,
                                        EligeMunicipioQso};
    std::array<QPushButton *, 4> botones{};
    for (int i = 0; i < 4; ++i) {
        QWidget *panel = i < 2 ? static_cast<QWidget *>(v.frameEstaciones()) : v.datosQsos();
        botones[size_t(i)] = creaSelector(panel, i, &v, selector,
                                          [&v, &s, selector, elige = elecciones[i]] { elige(v, s, selector); });
    }
    colocaSelectoresEstacion(v, botones[VerMunEst], botones[VerPobEst]);
    if (auto *g = qobject_cast<QGridLayout *>(v.datosQsos()->layout())) {
        // Beside the province, municipality and code boxes.
        auto *fila = new QHBoxLayout;
        fila->setSpacing(2);
        fila->addWidget(botones[VerMunLibro]);
        fila->addWidget(botones[VerPobLibro]);
        g->addLayout(fila, 3, g->columnCount());
    }
    return botones;
}

std::array<QPushButton *, 2> CreaSelectoresFicha(qso::VentanaEstacion &v, shell::Sesion &s,
                                                 const SelectorMunicipios &selector)
{
    std::array<QPushButton *, 2> botones{};
    for (int i = 0; i < 2; ++i)
        botones[size_t(i)] = creaSelector(v.frameEstaciones(), i, &v, selector, [&v, &s, selector, i] {
            EligeMunicipioFicha(v, s, selector, i == VerMunEst);
        });
    colocaSelectoresEstacion(v, botones[VerMunEst], botones[VerPobEst]);
    return botones;
}

} // namespace stations
