#include "rig/PulsaBotonCat.h"

#include "rig/Conversiones.h"
#include "rig/OpcionesRegistro.h"
#include "rig/PlanBandas.h"
#include "rig/SintoniaCat.h"

#include "platform/ui/Avisador.h"

namespace rig {

namespace {

bool es(const QString &a, const char *b) { return a == QLatin1String(b); }

void pitido(VentanaCat &v)
{
    if (v.avisos)
        v.avisos->pitido();
}

void ponDisplay(PanelCat &p, int i, const QString &texto) { p.ponDisplay(i, texto); }

void paraSondeo(MotorCat &m)
{
    m.TimerPolling().stop();
    m.VaciaColaCat();
}

void colorIntroCancela(PanelCat &p, bool enCurso)
{
    p.boton(11).color = enCurso ? ColorRotulo::Azul : ColorRotulo::Negro;
    p.boton(12).color = enCurso ? ColorRotulo::Rojo : ColorRotulo::Negro;
}

bool ft767(const MotorCat &m) { return es(m.ModeloCat, "FT-767GX"); }

QString comandoVfo(const PanelCat &p, const char *prefijo) { return p.comandoVfo(QLatin1String(prefijo)); }

void encola(MotorCat &m, std::initializer_list<const char *> nombres)
{
    for (const char *n : nombres)
        m.ListaComandosCat << QString::fromLatin1(n);
}

void encola(MotorCat &m, const QString &nombre)
{
    if (!nombre.isEmpty())
        m.ListaComandosCat << nombre;
}

void seleccionaOpciones(VentanaCat &v, bool banda)
{
    if (!v.opciones)
        return;
    SeleccionaModoCat(*v.panel, *v.opciones);
    if (banda)
        SeleccionaBandaCat(*v.panel, *v.opciones);
}

// A frequency about to be sent is refused, with the operator's message,
// when the rig has no command that sets it on the VFO in use; otherwise the
// command is given.
QString comandoFrecuencia(MotorCat &m, VentanaCat &v, const QString &frecuencia)
{
    const QString c = m.ComandoFrecuenciaCat(*v.panel);
    if (c.isEmpty() && v.avisos)
        v.avisos->mensaje(AvisoSinOrdenFrecuenciaCat(m, *v.panel, frecuencia));
    return c;
}

void intro(MotorCat &m, VentanaCat &v)
{
    PanelCat &p = *v.panel;
    colorIntroCancela(p, false);
    const bool f767 = ft767(m);
    switch (m.EstadoTecladoCat) {
    case 1: {
        QString orden;
        if (!ValidaFrecuenciaCat(m, v) || (orden = comandoFrecuencia(m, v, p.display(0))).isEmpty()) {
            m.VuelvePanelPrevio(v);
            pitido(v);
            break;
        }
        QString modo;
        ObtieneModoPorFrecuencia(p, modo);
        if (!modo.isEmpty())
            ponDisplay(p, 2, modo);
        if (f767)
            encola(m, {"CAT_ON", "ACK"});
        if (!modo.isEmpty()) {
            encola(m, QStringLiteral("SET_") + modo);
            if (f767)
                encola(m, {"ACK"});
        }
        encola(m, orden);
        if (f767)
            encola(m, {"ACK", "CAT_OFF", "ACK"});
        m.RetienePanelPrevio();
        m.EstadoTecladoCat = 0;
        m.EnviaComandoCat(v);
        seleccionaOpciones(v, true);
        break;
    }
    case 3:
        if (p.display(7) == m.VfoPrevio) {
            m.VuelvePanelPrevio(v);
            break;
        }
        if (f767)
            encola(m, {"CAT_ON", "ACK"});
        encola(m, comandoVfo(p, "SEL_"));
        if (f767)
            encola(m, {"ACK"});
        m.ListaComandosCat << PeticionesEstadoCat(m, p, true);
        m.RetienePanelPrevio();
        m.EstadoTecladoCat = 0;
        m.EnviaComandoCat(v);
        break;
    case 4:
        if (f767)
            encola(m, {"CAT_ON", "ACK"});
        encola(m, QStringLiteral("SET_") + p.display(2).trimmed());
        if (f767)
            encola(m, {"ACK"});
        if (es(m.MarcaCat, "YAESU")) {
            encola(m, m.ComandoFrecuenciaCat(p));
            if (f767)
                encola(m, {"ACK"});
        }
        m.ListaComandosCat << PeticionesEstadoCat(m, p, false);
        m.RetienePanelPrevio();
        m.EstadoTecladoCat = 0;
        m.EnviaComandoCat(v);
        seleccionaOpciones(v, false);
        break;
    case 9: {
        QString orden;
        if (es(p.display(8), "---.---.---")) {
            m.VuelvePanelPrevio(v);
            pitido(v);
        } else if (!FrecuenciaEnMargenCat(m, p.display(8))) {
            if (v.avisos)
                v.avisos->mensaje(AvisoFueraDeMargenCat(m, p.display(8), false));
            m.VuelvePanelPrevio(v);
            pitido(v);
        } else if ((orden = comandoFrecuencia(m, v, p.display(8))).isEmpty()) {
            m.VuelvePanelPrevio(v);
            pitido(v);
        } else {
            ponDisplay(p, 0, p.display(8));
            if (f767)
                encola(m, {"CAT_ON", "ACK"});
            encola(m, orden);
            if (f767)
                encola(m, {"ACK", "CAT_OFF", "ACK"});
            m.RetienePanelPrevio();
            m.EstadoTecladoCat = 0;
            m.EnviaComandoCat(v);
            seleccionaOpciones(v, true);
        }
        p.DisplayVisible[8] = false;
        p.boton(22).habilitado = false;
        break;
    }
    default:
        return;
    }
    m.EstadoTecladoCat = 0;
}

void cancela(MotorCat &m, VentanaCat &v)
{
    PanelCat &p = *v.panel;
    switch (m.EstadoTecladoCat) {
    case 1:
    case 3:
    case 4:
        // The typed text, the VFO or the mode previewed goes; the panel is the
        // rig's again, with what it reported while the command was open.
        m.VuelvePanelPrevio(v);
        break;
    case 9:
        m.VuelvePanelPrevio(v);
        p.DisplayVisible[8] = false;
        p.boton(22).habilitado = false;
        break;
    default:
        break;
    }
    colorIntroCancela(p, false);
    m.EstadoTecladoCat = 0;
}

void digito(MotorCat &m, VentanaCat &v, int d)
{
    PanelCat &p = *v.panel;
    if (m.EstadoTecladoCat == 0) {
        paraSondeo(m);
        m.GuardaPanelPrevio(p);
        colorIntroCancela(p, true);
        ponDisplay(p, 0, {});
        m.EstadoTecladoCat = 1;
    } else if (m.EstadoTecladoCat == 1) {
        if (p.display(0).size() > 12) {
            pitido(v);
            return;
        }
    } else {
        return;
    }
    ponDisplay(p, 0, p.display(0) + QString::number(d));
}

void pasoSintonia(PanelCat &p)
{
    for (int i = 11; i <= 13; ++i)
        if (!p.Label48[size_t(i)].isEmpty()) {
            const int siguiente = i == 13 ? 11 : i + 1;
            p.Label48[size_t(i)].clear();
            p.Label48[size_t(siguiente)] = QStringLiteral("-----");
            p.PasoSintonia = siguiente - 11;
            return;
        }
}

} // namespace

bool ValidaFrecuenciaCat(MotorCat &m, VentanaCat &v)
{
    PanelCat &p = *v.panel;
    QString t = p.display(0);
    while (t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    const int punto = t.indexOf(QLatin1Char('.'));
    if (punto < 0) {
        t += QStringLiteral("000");
    } else if (t.indexOf(QLatin1Char('.'), punto + 1) >= 0) {
        if (v.avisos)
            v.avisos->mensaje(QStringLiteral("La frecuencia hay que introducirla sin puntos separadores de miles y solo "
                                             "se admite el punto decimal separador de ciclos. Por ejemplo se puede "
                                             "escribir 14232.0 ó 14232 "),
                              QStringLiteral("ERRROR EN FRECUENCIA"), ui::Icono::Error);
        ponDisplay(p, 0, {});
        return false;
    } else {
        t = t.left(punto) + t.mid(punto + 1).leftJustified(3, QLatin1Char('0'));
    }
    t = t.rightJustified(10, QLatin1Char('0'));
    if (!sonDigitos(t) || !FormateaFrecuencia(t))
        return false;
    // Kilohertz typed as megahertz ("7.050") would go out as 7050 Hz.
    if (!FrecuenciaEnMargenCat(m, t)) {
        if (v.avisos)
            v.avisos->mensaje(AvisoFueraDeMargenCat(m, t, true));
        return false;
    }
    ponDisplay(p, 0, t);
    return true;
}

void CambiaVfoCat(MotorCat &m, VentanaCat &v)
{
    PanelCat &p = *v.panel;
    if (es(p.display(7), "VFO A"))
        ponDisplay(p, 7, QStringLiteral("VFO B"));
    else if (es(p.display(7), "VFO B"))
        ponDisplay(p, 7, QStringLiteral("VFO A"));
    if (p.display(7) == m.VfoPrevio) {
        ponDisplay(p, 0, m.FrecuenciaPrevia);
        p.display(1) = m.Frecuencia2Previa;
    } else {
        ponDisplay(p, 0, m.Frecuencia2Previa);
        p.display(1) = m.FrecuenciaPrevia;
    }
}

void CambiaModoCat(MotorCat &m, VentanaCat &v)
{
    PanelCat &p = *v.panel;
    const auto &modos = m.ModosCat;
    size_t siguiente = 0;
    for (size_t i = 0; i < modos.size(); ++i)
        if (modos[i] == p.display(2)) {
            if (i + 1 < modos.size() && !modos[i + 1].isEmpty())
                siguiente = i + 1;
            break;
        }
    ponDisplay(p, 2, modos[siguiente]);
}

QStringList PeticionesEstadoCat(const MotorCat &m, const PanelCat &p, bool vfo)
{
    const QString &t = m.TipoControlCat;
    if (es(m.MarcaCat, "ICOM"))
        return vfo ? QStringList{"GET_QRG", "GET_MODO"} : QStringList{"GET_MODO"};
    if (es(m.MarcaCat, "KENWOOD"))
        return {"GET_INFO"};
    if (!es(m.MarcaCat, "YAESU"))
        return {};
    if (BitVfoBYaesu(m.ModeloCat, t))
        return {"GET_STATUS", "GET_INFO"};
    if (es(t, "86"))
        return {"CAT_OFF", "ACK"};
    if (es(t, "1")) {
        if (vfo)
            return {"GET_VFOA", "GET_VFOB"};
        const QString c = comandoVfo(p, "GET_");
        return c.isEmpty() ? QStringList{} : QStringList{c};
    }
    return {"GET_INFO"};
}

FocoTeclaCat TeclaDisplayCat(MotorCat &m, VentanaCat &v, int &tecla, const QString &operacion,
                            const AccionesPanelCat &acciones)
{
    PanelCat &p = *v.panel;
    const int e = m.EstadoTecladoCat;
    if (!m.CatRespondiendo || e == 1 || e == 3 || e == 4 || e == 9) {
        tecla = 0;
        return FocoTeclaCat::Conectar;
    }
    if (e == 0) {
        // Typing on the display holds the poll as the keypad does, so that
        // no answer writes over what is typed.
        paraSondeo(m);
        m.GuardaPanelPrevio(p);
        m.EstadoTecladoCat = 2;
    }
    auto entra = [&p](QChar c) { p.display(0) += c; };
    if (tecla >= '0' && tecla <= '9') {
        if (!m.FrecuenciaTecleada) {
            p.ponDisplay(0, {});
            m.FrecuenciaTecleada = true;
        }
        entra(QChar(tecla));
        return FocoTeclaCat::Queda;
    }
    if (tecla == 8 || tecla == '.') {
        if (!m.FrecuenciaTecleada) {
            tecla = 0;
        } else if (tecla == 8) {
            p.display(0).chop(1);
        } else {
            entra(QLatin1Char('.'));
        }
        return FocoTeclaCat::Queda;
    }
    if (tecla == 13) {
        if (!m.FrecuenciaTecleada)
            return FocoTeclaCat::Queda;
        m.FrecuenciaTecleada = false;
        m.EstadoTecladoCat = 1;
        PulsaBotonCat(m, v, 11, operacion, {}, acciones);
        return FocoTeclaCat::Ventana;
    }
    if (tecla == 'c') {
        if (!m.FrecuenciaTecleada) {
            entra(QLatin1Char('c'));
            return FocoTeclaCat::Queda;
        }
        tecla = 0;
        m.EstadoTecladoCat = 1;
        m.FrecuenciaTecleada = false;
        PulsaBotonCat(m, v, 12, operacion, {}, acciones);
        return FocoTeclaCat::Ventana;
    }
    tecla = 0;
    pitido(v);
    return FocoTeclaCat::Queda;
}

void PulsaBotonCat(MotorCat &m, VentanaCat &v, int indice, const QString &operacion, const QString &dx,
                   const AccionesPanelCat &acciones)
{
    PanelCat &p = *v.panel;
    if (m.EstadoTecladoCat == 2)
        return;
    if (!m.CatRespondiendo && indice >= 0 && indice <= 19)
        return;
    if (indice >= 0 && indice <= 9) {
        digito(m, v, indice);
    } else {
        switch (indice) {
        case 10:
            if (m.EstadoTecladoCat == 1)
                ponDisplay(p, 0, p.display(0) + QLatin1Char('.'));
            break;
        case 11:
            intro(m, v);
            break;
        case 12:
            cancela(m, v);
            break;
        case 13:
            if (m.EstadoTecladoCat == 1 && !p.display(0).isEmpty())
                ponDisplay(p, 0, p.display(0).chopped(1));
            break;
        case 14:
            if (m.EstadoTecladoCat == 0)
                pasoSintonia(p);
            break;
        case 15:
        case 16:
            paraSondeo(m);
            if (indice == 15)
                SubeFrecuenciaCat(m, v, p.PasoSintonia);
            else
                BajaFrecuenciaCat(m, v, p.PasoSintonia);
            break;
        case 18:
            if (m.EstadoTecladoCat == 0) {
                paraSondeo(m);
                colorIntroCancela(p, true);
                m.EstadoTecladoCat = 3;
                m.GuardaPanelPrevio(p);
                CambiaVfoCat(m, v);
            } else if (m.EstadoTecladoCat == 3) {
                CambiaVfoCat(m, v);
            }
            break;
        case 19:
            if (m.EstadoTecladoCat == 0) {
                paraSondeo(m);
                colorIntroCancela(p, true);
                m.GuardaPanelPrevio(p);
                m.EstadoTecladoCat = 4;
                CambiaModoCat(m, v);
            } else if (m.EstadoTecladoCat == 4) {
                CambiaModoCat(m, v);
            }
            break;
        case 21:
            if (m.EstadoTecladoCat == 0) {
                paraSondeo(m);
                colorIntroCancela(p, true);
                m.GuardaPanelPrevio(p);
                p.DisplayVisible[8] = true;
                p.boton(22).habilitado = true;
                m.EstadoTecladoCat = 9;
                RecuperaMemoriaCat(m, v, true);
            } else if (m.EstadoTecladoCat == 9) {
                RecuperaMemoriaCat(m, v, false);
            }
            break;
        case 22:
            p.display(8) = p.display(0);
            GuardaMemoriaCat(m, v, p.display(8));
            break;
        case 20:
            if (m.EstadoTecladoCat != 0)
                break;
            if (p.boton(20).rotulo == QLatin1String("Conectar")) {
                m.CatRespondiendo = false;
                m.CatReconfigurado = false;
                m.CatReconfigurado = acciones.conectarCat ? acciones.conectarCat() : true;
                if (m.CatReconfigurado)
                    m.ConectaCat(v);
            } else {
                m.TimerPolling().stop();
                m.DesconectaCat(v);
            }
            m.BufferRecepcionCat.clear();
            break;
        case 23:
            if (m.EstadoTecladoCat != 0)
                break;
            paraSondeo(m);
            if (acciones.enviaSpot) {
                const QString frecuencia = m.CatRespondiendo ? p.display(0).trimmed() : QString();
                acciones.enviaSpot(dx.left(14).leftJustified(14), frecuencia.left(14).leftJustified(14));
            }
            break;
        case 24: case 25: case 26: case 27:
            for (int i = 24; i <= 27; ++i)
                p.boton(i).color = i == indice ? ColorRotulo::Azul : ColorRotulo::Negro;
            p.muestraMenu(indice - 23);
            break;
        default:
            if (indice >= 28 && indice <= 51 && acciones.botonDigital)
                acciones.botonDigital(indice, operacion);
            break;
        }
    }
    // However the button ended (sent, refused, cancelled, a message shown,
    // nothing to do), once no command is in progress the poll runs again.
    if (m.EstadoTecladoCat == 0)
        m.ReanudaSondeoCat(v);
    emit m.panelCambiado(v.etiqueta);
}

} // namespace rig
