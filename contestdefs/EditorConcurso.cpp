#include "contestdefs/EditorConcurso.h"

#include "callsigns/Locator.h"
#include "platform/db/Field.h"
#include "qso/Avisador.h"
#include "qso/Validaciones.h"

#include <QDateTime>

namespace contestdefs {

namespace {

using O = Opcion;

// One kind of multiplier: its base option, its three variants and its
// exclusion (none for suffix and other references).
struct Clase {
    O base, porBanda, porDia, porModo;
    std::optional<O> excluir;
};

// In the order the adjustments go through them.
const Clase kPais{O::CadaPais, O::PaisPorBanda, O::PaisPorDia, O::PaisPorModo, O::ExcluirPais};
const Clase kPrefijo{O::CadaPrefijo, O::PrefijoPorBanda, O::PrefijoPorDia, O::PrefijoPorModo, O::ExcluirPrefijo};
const Clase kProv{O::CadaProv, O::ProvPorBanda, O::ProvPorDia, O::ProvPorModo, O::ExcluirProv};
const Clase kDistrito{O::CadaDistrito, O::DistritoPorBanda, O::DistritoPorDia, O::DistritoPorModo,
                      O::ExcluirDistrito};
const Clase kSubfijo{O::CadaSubfijo, O::SubfijoPorBanda, O::SufijoPorDia, O::SufijoPorModo, std::nullopt};
const Clase kCq{O::CadaCq, O::CqPorBanda, O::CQPorDia, O::CqPorModo, O::ExcluirCq};
const Clase kOtros{O::Otros, O::OtrosPorBanda, O::OtrosPorDia, O::OtrosPorModo, std::nullopt};

// Country, prefix, suffix, province, district, CQ zone, other: the order of
// the definition's rows.
const Clase *const kClases[] = {&kPais, &kPrefijo, &kSubfijo, &kProv, &kDistrito, &kCq, &kOtros};

bool esPorBanda(O o) { return int(o) >= int(O::PaisPorBanda) && int(o) <= int(O::OtrosPorBanda); }
bool esPorDia(O o) { return int(o) >= int(O::PaisPorDia) && int(o) <= int(O::OtrosPorDia); }
bool esPorModo(O o) { return int(o) >= int(O::PaisPorModo) && int(o) <= int(O::OtrosPorModo); }
bool esExcluir(O o) { return int(o) >= int(O::ExcluirPais) && int(o) <= int(O::ExcluirCq); }

// The 36 multiplier options ActivarMult enables and disables.
bool esMultiplicador(O o) { return int(o) <= int(O::ExcluirCq); }

bool editando(const QString &modo) { return modo == QLatin1String("ALTA") || modo == QLatin1String("MODIFICAR"); }

bool alterna(QString &t)
{
    if (t == QLatin1String("SI")) {
        t = QStringLiteral("NO");
        return true;
    }
    if (t == QLatin1String("NO")) {
        t = QStringLiteral("SI");
        return true;
    }
    return false;
}

const QString kSi = QStringLiteral("SI");
const QString kNo = QStringLiteral("NO");

} // namespace

QString textoSiNo(bool v) { return v ? kSi : kNo; }

EditorConcurso::EditorConcurso()
    : rotuloCadaBanda(QStringLiteral("x Banda")), rotuloCadaDia(QStringLiteral("x Día")),
      rotuloCadaModo(QStringLiteral("x Modo"))
{
    bloqueada.fill(true);
}

// ------------------------------------------------------------ option events

void EditorConcurso::fijaOpcion(O o, bool valor)
{
    if (marcada.at(size_t(o)) == valor)
        return;
    marcada.at(size_t(o)) = valor;
    // The two letters options are one group: choosing one drops the other.
    if (valor && o == O::LiteralFijo)
        fijaOpcion(O::LiteralVariable, false);
    else if (valor && o == O::LiteralVariable)
        fijaOpcion(O::LiteralFijo, false);
    alPulsar(o, valor);
}

void EditorConcurso::alPulsar(O o, bool valor)
{
    switch (o) {
    case O::CadaBanda:
        if (valor) {
            for (const Clase *c : kClases)
                fijaOpcion(c->porBanda, false);
            fijaOpcion(O::GestionManualMult, false);
        }
        pide(47);
        return;
    case O::CadaDia:
        if (valor)
            for (const Clase *c : kClases)
                fijaOpcion(c->porDia, false);
        return;
    case O::CadaModo:
        if (valor)
            for (const Clase *c : kClases)
                fijaOpcion(c->porModo, false);
        return;
    case O::CadaPais:
    case O::CadaPrefijo:
    case O::CadaSubfijo:
    case O::CadaProv:
    case O::Otros:
    case O::CadaDistrito:
    case O::CadaCq:
        if (valor) {
            if (o == O::CadaPrefijo) fijaOpcion(O::CadaSubfijo, false);
            if (o == O::CadaSubfijo) fijaOpcion(O::CadaPrefijo, false);
            if (o == O::CadaProv) fijaOpcion(O::Otros, false);
            if (o == O::Otros) fijaOpcion(O::CadaProv, false);
            if (o == O::CadaDistrito) fijaOpcion(O::CadaCq, false);
            if (o == O::CadaCq) fijaOpcion(O::CadaDistrito, false);
            fijaOpcion(O::GestionManualMult, false);
            if (o == O::CadaProv || o == O::Otros)
                caja[pRecibeLetras] = kSi;
        }
        if (o != O::CadaSubfijo && o != O::Otros)
            AjustaExclusiones();
        AjustaOpcionesMultiplicador();
        pide(47);
        return;
    case O::GestionManualMult:
        if (ModoOperacion == QLatin1String("CONSULTA"))
            return;
        if (valor && MultiplicadoresActivos)
            MarcaMultiplicadores(false);
        AjustaExclusiones();
        pide(47);
        return;
    case O::GestionManualPuntos:
        pide(pEnviaPuntos);
        if (ModoOperacion == QLatin1String("CONSULTA"))
            return;
        if (si(pRecibePuntos)) {
            for (int i = pPrimerosPuntos; i <= 78; ++i)
                caja[i] = valor ? QString() : QStringLiteral("1");
            caja[pPuntosMismoPais] = valor ? QString() : QStringLiteral("1");
            especialesActivo = !valor;
        }
        if (si(pEnviaPuntos))
            caja[pPuntosAEnviar] = valor ? QString() : QStringLiteral("1");
        return;
    case O::LiteralFijo:
        if (valor)
            pide(pLetrasEnviar);
        else
            caja[pLetrasEnviar].clear();
        return;
    case O::LiteralVariable:
        if (valor)
            caja[pLetrasEnviar].clear();
        else
            pide(pLetrasEnviar);
        return;
    default:
        break;
    }
    if (esPorBanda(o)) {
        if (valor)
            fijaOpcion(O::CadaBanda, false);
        AjustaOpcionesMultiplicador();
        pide(47);
    } else if (esPorDia(o)) {
        if (valor)
            fijaOpcion(O::CadaDia, false);
        AjustaOpcionesMultiplicador();
    } else if (esPorModo(o)) {
        if (valor)
            fijaOpcion(O::CadaModo, false);
        AjustaOpcionesMultiplicador();
    } else if (esExcluir(o)) {
        pide(47);
    }
}

void EditorConcurso::fijaBanda(int i, bool valor)
{
    banda.at(size_t(i)) = valor;
    if (!ActivarCheck)
        caja[pPrimeraBanda + i] = textoSiNo(valor);
}

void EditorConcurso::fijaModo(int i, bool valor)
{
    modo.at(size_t(i)) = valor;
    if (!ActivarCheck)
        caja[posicionModo(i)] = textoSiNo(valor);
}

// ------------------------------------------------------------ box events

void EditorConcurso::apagaOtros41()
{
    fijaOpcion(O::Otros, false);
    fijaOpcion(O::OtrosPorBanda, false);
    fijaOpcion(O::ProvPorBanda, false);
    fijaOpcion(O::CadaProv, false);
}

void EditorConcurso::entrada(int i) { alEntrar_.emplace(i, caja[i].trimmed()); }

void EditorConcurso::salida(int i)
{
    caja[i] = caja[i].trimmed();
    const bool cambiada = !alEntrar_ || alEntrar_->first != i || alEntrar_->second != caja[i];
    alEntrar_.reset();
    const CajasQueMandan antes = cajasQueMandan();
    if (i == pUsaMultiplicadores)
        AjustaGestionMult(pUsaMultiplicadores);
    // A mobile station walked through with Enter would otherwise turn
    // portable on leaving "Fija"; a new edition's copied values stay as well.
    if (cambiada)
        AjustaCamposExclusivos(i);
    sigueCajasQueMandan(antes, i);
}

void EditorConcurso::dobleClic(int i)
{
    if (i < 0 || i >= kPosiciones || bloqueada[i])
        return;
    const CajasQueMandan antes = cajasQueMandan();
    if (i >= 9 && i <= 43)
        alterna(caja[i]);
    if ((i >= 53 && i <= 59) || (i >= 50 && i <= 52))
        alterna(caja[i]);
    if (i == pUsaMultiplicadores) {
        alterna(caja[i]);
        AjustaGestionMult(pUsaMultiplicadores);
    }
    // In a new edition too: a locator turned "SI" beside points would
    // otherwise be stored "NO" under the success message.
    AjustaCamposExclusivos(i);
    sigueCajasQueMandan(antes, -1);
}

EditorConcurso::CajasQueMandan EditorConcurso::cajasQueMandan() const
{
    return {caja[pEnviaPuntos], caja[pRecibeLetras], caja[pRecibePuntos]};
}

// Boxes 38, 41 and 42 lead other controls: the points to send, the options
// that need the letters received, the points received and the multipliers
// (a contest with multipliers receives points). Whichever way one of them
// changes, typed, double-clicked or switched by the locator exchange, what
// it leads follows it; the box just left (`dejada`) runs its rule even
// unchanged, as leaving it always did.
void EditorConcurso::sigueCajasQueMandan(const CajasQueMandan &antes, int dejada)
{
    const auto manda = [&](int i, const QString &antes) { return dejada == i || caja[i] != antes; };
    if (manda(pRecibeLetras, antes.recibeLetras) && caja[pRecibeLetras] == kNo)
        apagaOtros41();
    if (manda(pRecibePuntos, antes.recibePuntos)) {
        if (caja[pRecibePuntos] == kNo) {
            caja[pUsaMultiplicadores] = kNo;
            AjustaGestionMult(pUsaMultiplicadores);
        }
        AjustaGestionPuntos(pRecibePuntos);
    } else if (manda(pEnviaPuntos, antes.enviaPuntos)) {
        AjustaGestionPuntos(pEnviaPuntos);
    }
}

int EditorConcurso::siguienteCaja(int i) const
{
    if (i == pSituacionPortable && caja[i] == kNo)
        return pSituacionMovil;
    if (i == pPuntosMismoPais)
        return PrimerCampoEdicion;
    if (i == pHastaHora)
        return pEnviaNumeral;
    return i + 1;
}

int EditorConcurso::flecha(int actual, bool arriba) const
{
    if (arriba) {
        if (actual == 0 || actual == 1)
            return pPuntosMismoPais;
        if (actual == pSituacionMovil && caja[pSituacionPortable] == kNo)
            return pSituacionPortable;
        if (actual == 2)
            return ModoOperacion == QLatin1String("ALTA") && PrimerCampoEdicion == 2 ? int(pPuntosMismoPais) : 1;
        if (actual == pEnviaNumeral)
            return pHastaHora;
        return actual - 1;
    }
    if (actual == pSituacionPortable && caja[pSituacionPortable] == kNo)
        return pSituacionMovil;
    if (actual == pHastaHora)
        return pEnviaNumeral;
    if (actual == pPuntosMismoPais)
        return PrimerCampoEdicion;
    return actual + 1;
}

void EditorConcurso::AjustaCamposExclusivos(int i)
{
    const QString &t = caja[i];
    const bool esSi = t == kSi;
    if (!esSi && t != kNo)
        return;
    auto otro = [&](int a, int b) {
        const int o = i == a ? b : a;
        caja[o] = esSi ? kNo : kSi;
    };
    switch (i) {
    case pEnviaLocator:
    case pRecibeLocator:
        if (esSi)
            for (int k : {pEnviaLetras, pEnviaPuntos, pRecibeLetras, pRecibePuntos})
                caja[k] = kNo;
        return;
    case pEnviaLetras:
    case pEnviaPuntos:
    case pRecibeLetras:
    case pRecibePuntos:
        if (esSi) {
            caja[pEnviaLocator] = kNo;
            caja[pRecibeLocator] = kNo;
        }
        return;
    case pSituacionFija:
        if (esSi) {
            caja[pSituacionPortable] = kNo;
            caja[pSituacionMovil] = kNo;
            caja[pPrefijoPortable].clear();
            bloquea(pPrefijoPortable, true);
        } else {
            caja[pSituacionPortable] = kSi;
            caja[pSituacionMovil] = kNo;
            bloquea(pPrefijoPortable, false);
        }
        return;
    case pSituacionPortable:
        if (esSi) {
            caja[pSituacionFija] = kNo;
            caja[pSituacionMovil] = kNo;
            bloquea(pPrefijoPortable, false);
        } else {
            caja[pSituacionFija] = kSi;
            caja[pSituacionMovil] = kNo;
            bloquea(pPrefijoPortable, true);
        }
        return;
    case pSituacionMovil:
        if (esSi) {
            caja[pSituacionFija] = kNo;
            caja[pSituacionPortable] = kNo;
            caja[pPrefijoPortable].clear();
            bloquea(pPrefijoPortable, true);
        } else if (caja[pSituacionPortable] != kSi) {
            caja[pSituacionFija] = kSi;
        }
        return;
    case pCategoriaMonoOperador:
    case pCategoriaMultiOperador:
        otro(pCategoriaMonoOperador, pCategoriaMultiOperador);
        return;
    case pCategoriaUnaBanda:
    case pCategoriaTodaBanda:
        otro(pCategoriaUnaBanda, pCategoriaTodaBanda);
        return;
    case pCategoriaUnTransmisor:
    case pCategoriaMultiTransmisor:
        otro(pCategoriaUnTransmisor, pCategoriaMultiTransmisor);
        return;
    default:
        return;
    }
}

// ------------------------------------------------------------ option rules

void EditorConcurso::ActivarMult(bool &cmd)
{
    if (!editando(ModoOperacion))
        cmd = false;
    for (int o = 0; o < kOpciones; ++o)
        if (esMultiplicador(O(o)))
            activa[size_t(o)] = cmd;
    AjustaOpcionesMultiplicador();
}

void EditorConcurso::AjustaGestionMult(int indice)
{
    if (ModoOperacion.isEmpty())
        return;
    if (indice == pUsaMultiplicadores && caja[indice] == kSi) {
        if (!MultiplicadoresActivos) {
            MultiplicadoresActivos = true;
            bool si = true;
            ActivarMult(si);
            activa[size_t(O::GestionManualMult)] = true;
        }
        caja[pRecibePuntos] = kSi;
        AjustaGestionPuntos(pRecibePuntos);
        // Received points exclude the locator exchange, shown here as when
        // the operator turns them on, not dropped unseen by the store.
        AjustaCamposExclusivos(pRecibePuntos);
    } else if (indice == pUsaMultiplicadores && caja[indice] == kNo) {
        bool no = false;
        ActivarMult(no);
        MarcaMultiplicadores(false);
        MultiplicadoresActivos = false;
        fijaOpcion(O::GestionManualMult, false);
        activa[size_t(O::GestionManualMult)] = false;
    }
    AjustaExclusiones();
}

void EditorConcurso::AjustaGestionPuntos(int indice)
{
    if (ModoOperacion.isEmpty() || (indice != pEnviaPuntos && indice != pRecibePuntos))
        return;
    if (!si(pEnviaPuntos) && !si(pRecibePuntos)) {
        activa[size_t(O::GestionManualPuntos)] = false;
        fijaOpcion(O::GestionManualPuntos, false);
    } else {
        activa[size_t(O::GestionManualPuntos)] = true;
    }
    auto tablaPuntos = [&](auto hacer) {
        for (int i = pPrimerosPuntos; i <= 78; ++i)
            hacer(i);
        hacer(int(pPuntosMismoPais));
    };
    if (!si(pRecibePuntos)) {
        tablaPuntos([&](int i) {
            caja[i].clear();
            bloquea(i, true);
        });
        especialesActivo = false;
        PuntosRecibidosActivos = false;
    } else {
        tablaPuntos([&](int i) { bloquea(i, false); });
        especialesActivo = true;
        if (!PuntosRecibidosActivos) {
            if (!PreparandoModificacion)
                tablaPuntos([&](int i) { caja[i] = QStringLiteral("1"); });
            fijaOpcion(O::GestionManualPuntos, false);
            PuntosRecibidosActivos = true;
        }
    }
    if (!si(pEnviaPuntos)) {
        bloquea(pPuntosAEnviar, true);
        caja[pPuntosAEnviar].clear();
        PuntosEnviadosActivos = false;
    } else {
        bloquea(pPuntosAEnviar, false);
        if (!PuntosEnviadosActivos) {
            caja[pPuntosAEnviar] = QStringLiteral("1");
            fijaOpcion(O::GestionManualPuntos, false);
            PuntosEnviadosActivos = true;
        }
    }
}

void EditorConcurso::AjustaOpcionesMultiplicador()
{
    confMultActivo = false;
    for (const Clase *c : {&kPais, &kPrefijo, &kProv, &kDistrito, &kSubfijo, &kCq}) {
        if (m(c->base)) {
            confMultActivo = true;
        } else {
            fijaOpcion(c->porBanda, false);
            fijaOpcion(c->porDia, false);
            fijaOpcion(c->porModo, false);
        }
    }
    if (!m(O::Otros)) {
        fijaOpcion(O::OtrosPorBanda, false);
        fijaOpcion(O::OtrosPorDia, false);
        fijaOpcion(O::OtrosPorModo, false);
    }
    bool alguna = false;
    for (const Clase *c : kClases)
        alguna = alguna || m(c->base);
    rotuloCadaBanda = alguna ? QStringLiteral("+ Banda") : QStringLiteral("x Banda");
    rotuloCadaDia = alguna ? QStringLiteral("+ Dia") : QStringLiteral("x Dia");
    rotuloCadaModo = alguna ? QStringLiteral("+ Modo") : QStringLiteral("x Modo");
}

void EditorConcurso::AjustaExclusiones()
{
    for (const Clase *c : {&kPais, &kPrefijo, &kProv, &kDistrito, &kCq}) {
        const O e = *c->excluir;
        if (m(c->porBanda) || m(c->base)) {
            activa[size_t(e)] = editando(ModoOperacion);
        } else {
            fijaOpcion(e, false);
            activa[size_t(e)] = false;
        }
    }
}

void EditorConcurso::MarcaMultiplicadores(bool valor)
{
    for (O o : {O::PaisPorBanda, O::PrefijoPorBanda, O::SubfijoPorBanda, O::ProvPorBanda, O::DistritoPorBanda,
                O::CqPorBanda, O::CadaBanda, O::CadaPais, O::CadaPrefijo, O::CadaSubfijo, O::CadaProv,
                O::CadaDistrito, O::CadaCq, O::ExcluirPais, O::ExcluirPrefijo, O::ExcluirProv, O::ExcluirDistrito,
                O::ExcluirCq, O::Otros, O::OtrosPorBanda})
        fijaOpcion(o, valor);
}

void EditorConcurso::DesmarcaBandas()
{
    ActivarCheck = true;
    for (int i = 0; i < 14; ++i)
        fijaBanda(i, false);
    ActivarCheck = false;
}

void EditorConcurso::DesmarcaModos()
{
    ActivarCheck = true;
    for (int i = 0; i < 18; ++i)
        fijaModo(i, false);
    ActivarCheck = false;
}

void EditorConcurso::LimpiaFormatoSubfijo()
{
    if (!m(O::SubfijoPorBanda) && !m(O::CadaSubfijo))
        subfijo.fill(false);
}

// ------------------------------------------------------------ showing and locking

void EditorConcurso::MuestraConcurso(const Concurso &c)
{
    for (int i = 0; i < kPosiciones; ++i)
        if (esPosicionTexto(i))
            caja[i] = c.texto[size_t(i)];
    ActivarCheck = true;
    for (int i = 0; i < 14; ++i)
        fijaBanda(i, caja[pPrimeraBanda + i] == kSi);
    for (int i = 0; i < 18; ++i)
        fijaModo(i, caja[posicionModo(i)] == kSi);
    ActivarCheck = false;

    // MuestraMultiplicadores: a kind counted per band shows its base ticked.
    fijaOpcion(O::GestionManualPuntos, c.o(O::GestionManualPuntos));
    fijaOpcion(O::GestionManualMult, c.o(O::GestionManualMult));
    for (const Clase *k : kClases)
        fijaOpcion(k->base, c.o(k->porBanda) || c.o(k->base));
    for (const Clase *k : kClases) {
        fijaOpcion(k->porBanda, c.o(k->porBanda));
        fijaOpcion(k->porDia, c.o(k->porDia));
        fijaOpcion(k->porModo, c.o(k->porModo));
    }
    fijaOpcion(O::CadaModo, c.o(O::CadaModo));
    fijaOpcion(O::CadaDia, c.o(O::CadaDia));
    fijaOpcion(O::CadaBanda, c.o(O::CadaBanda));
    for (O e : {O::ExcluirPais, O::ExcluirPrefijo, O::ExcluirProv, O::ExcluirDistrito, O::ExcluirCq})
        fijaOpcion(e, c.o(e));
    // The letters options' handlers empty box 45 as they switch; shown, the
    // box holds the letters the contest was stored with.
    fijaOpcion(O::LiteralFijo, c.o(O::LiteralFijo));
    fijaOpcion(O::LiteralVariable, c.o(O::LiteralVariable));
    if (!c.o(O::LiteralVariable))
        fijaOpcion(O::LiteralFijo, true);
    caja[pLetrasEnviar] = c.texto[size_t(pLetrasEnviar)];

    if (caja[pPuntosMismoPais] == QLatin1String("-1"))
        caja[pPuntosMismoPais] = QStringLiteral("-");
    // Dates are read as "dd-mm-yyyy" already (LeeConcurso).
}

void EditorConcurso::LimpiaConcurso()
{
    for (int i = 0; i < kPosiciones; ++i)
        if (esPosicionTexto(i))
            caja[i].clear();
    DesmarcaBandas();
    DesmarcaModos();
    fijaOpcion(O::GestionManualPuntos, false);
    fijaOpcion(O::GestionManualMult, false);
    for (int o = 0; o < kOpciones; ++o)
        if (esMultiplicador(O(o)))
            fijaOpcion(O(o), false);
    // Both letters options unselected, with their handlers.
    if (m(O::LiteralFijo)) {
        marcada[size_t(O::LiteralFijo)] = false;
        alPulsar(O::LiteralFijo, false);
    }
    if (m(O::LiteralVariable)) {
        marcada[size_t(O::LiteralVariable)] = false;
        alPulsar(O::LiteralVariable, false);
    }
    subfijo.fill(false);
    listas.vacia();
}

void EditorConcurso::BloqueaCamposConcurso(bool bloquear)
{
    for (int i = 0; i <= 80; ++i)
        bloqueada[i] = bloquear;
    checksActivos = !bloquear;
    literalesBloqueados = bloquear;
    especialesActivo = si(pRecibePuntos);
    if (bloquear) {
        bool no = false;
        ActivarMult(no);
        activa[size_t(O::GestionManualPuntos)] = false;
        activa[size_t(O::GestionManualMult)] = false;
        return;
    }
    PuntosRecibidosActivos = si(pRecibePuntos);
    PuntosEnviadosActivos = si(pEnviaPuntos);
    activa[size_t(O::GestionManualPuntos)] = si(pRecibePuntos) || si(pEnviaPuntos);
    AjustaGestionMult(pUsaMultiplicadores);
    // The points groups follow boxes 38 and 42 also when multipliers are off;
    // being prepared already, they keep their stored values.
    AjustaGestionPuntos(pEnviaPuntos);
}

// ------------------------------------------------------------ commands

void EditorConcurso::iniciaAlta(qint64 ultimoConcurso, const QString &locator, const QString &anio)
{
    ModoOperacion = QStringLiteral("ALTA");
    LimpiaConcurso();
    PrimerCampoEdicion = 1;
    caja[pNumeroOrden] = QString::number(ultimoConcurso + 1);
    caja[pLocatorConcurso] = locator;
    caja[pEdicion] = anio;
    for (int b : {1, 2, 4, 6, 8})
        fijaBanda(b, true);
    fijaModo(4, true);
    const std::pair<int, const char *> valores[] = {
        {35, "SI"}, {36, "NO"}, {37, "NO"}, {38, "SI"}, {39, "SI"}, {40, "NO"}, {41, "NO"}, {42, "SI"}, {43, "NO"},
        {47, "NO"}, {50, "SI"}, {51, "NO"}, {53, "NO"}, {54, "SI"}, {55, "NO"}, {56, "SI"}, {57, "NO"}, {58, "SI"},
        {59, "NO"}};
    for (const auto &[i, v] : valores)
        caja[i] = QString::fromLatin1(v);
    caja[pSeccionConcurso] = QStringLiteral("BAJA POTENCIA (100 W)");
    PuntosEnviadosActivos = PuntosRecibidosActivos = MultiplicadoresActivos = false;
    AjustaGestionPuntos(pEnviaPuntos);
    BloqueaCamposConcurso(false);
    bloquea(pNumeroOrden, true);
    numeralAlEditar.clear();
    EdicionEnCurso = true;
    pide(pConcurso);
}

void EditorConcurso::iniciaModificacion()
{
    ModoOperacion = QStringLiteral("MODIFICAR");
    PreparandoModificacion = true;
    MultiplicadoresActivos = false;
    PrimerCampoEdicion = 1;
    EdicionEnCurso = true;
    BloqueaCamposConcurso(false);
    bloquea(pNumeroOrden, true);
    numeralAlEditar = caja[pNumeral];
    pide(pConcurso);
    PreparandoModificacion = false;
}

void EditorConcurso::iniciaNuevaEdicion(qint64 ultimoConcurso)
{
    ModoOperacion = QStringLiteral("ALTA");
    NuevaEdicionEnCurso = true;
    ConcursoDeNuevaEdicion = caja[pNumeroOrden].toLongLong();
    PrimerCampoEdicion = 2;
    caja[pNumeroOrden] = QString::number(ultimoConcurso + 1);
    caja[pEdicion].clear();
    caja[pNumeral].clear();
    for (int i = pDesdeDia; i <= pHastaHora; ++i)
        caja[i].clear();
    PuntosRecibidosActivos = PuntosEnviadosActivos = MultiplicadoresActivos = false;
    BloqueaCamposConcurso(false);
    bloquea(pNumeroOrden, true);
    bloquea(pConcurso, true);
    numeralAlEditar.clear();
    EdicionEnCurso = true;
    pide(pEdicion);
}

// ------------------------------------------------------------ gathering and checks

contestlists::OpcionesListas EditorConcurso::opcionesListas() const
{
    contestlists::OpcionesListas o;
    o.CadaProv = m(O::CadaProv);
    o.ProvPorBanda = m(O::ProvPorBanda);
    o.ExcluirProv = m(O::ExcluirProv);
    o.CadaDistrito = m(O::CadaDistrito);
    o.DistritoPorBanda = m(O::DistritoPorBanda);
    o.ExcluirDistrito = m(O::ExcluirDistrito);
    o.CadaPais = m(O::CadaPais);
    o.PaisPorBanda = m(O::PaisPorBanda);
    o.ExcluirPais = m(O::ExcluirPais);
    o.CadaCq = m(O::CadaCq);
    o.CqPorBanda = m(O::CqPorBanda);
    o.ExcluirCq = m(O::ExcluirCq);
    o.CadaPrefijo = m(O::CadaPrefijo);
    o.PrefijoPorBanda = m(O::PrefijoPorBanda);
    o.ExcluirPrefijo = m(O::ExcluirPrefijo);
    o.RecibePuntos = caja[pRecibePuntos];
    return o;
}

std::optional<Concurso> EditorConcurso::reune(const std::vector<db::FieldInfo> &definicion, qso::Avisador &avisos)
{
    // G1, G2, G3.
    if (caja[pEnviaLetras] == kNo)
        caja[pLetrasEnviar].clear();
    if (caja[pRepetirEstacion] == kNo)
        caja[pHorasRepeticion].clear();
    for (int i = 0; i < 14; ++i)
        caja[pPrimeraBanda + i] = textoSiNo(banda[size_t(i)]);
    for (int i = 0; i < 18; ++i)
        caja[posicionModo(i)] = textoSiNo(modo[size_t(i)]);
    if (m(O::ProvPorBanda) || m(O::CadaProv) || m(O::Otros) || m(O::OtrosPorBanda))
        caja[pRecibeLetras] = kSi;

    // G4, G5, G6: dates and numbers by the table definition.
    std::vector<QVariant> valores(kPosiciones);
    for (int i = 0; i < kPosiciones; ++i)
        valores[size_t(i)] = esPosicionTexto(i) ? QVariant(caja[i]) : QVariant();
    std::vector<db::FieldInfo> campos;
    for (size_t i = 0; i < definicion.size() && i < size_t(kPosiciones); ++i)
        campos.push_back(esPosicionTexto(int(i)) ? definicion[i] : db::FieldInfo::of(definicion[i].name, db::FieldType::YesNo));
    int fallo = 0;
    // "-" in the own-country points means none: stored as -1.
    static constexpr int kGuionConValor[] = {pPuntosMismoPais};
    if (!qso::ValidaCamposTabla(campos, valores, fallo, avisos, kGuionConValor)) {
        caja[fallo] = valores[size_t(fallo)].toString();
        pide(fallo);
        return std::nullopt;
    }
    std::array<QString, kPosiciones> buffer;
    for (int i = 0; i < kPosiciones; ++i)
        if (esPosicionTexto(i))
            caja[i] = buffer[size_t(i)] = valores[size_t(i)].toString();

    // G7, G8.
    if (!VerificaConcurso(buffer, avisos))
        return std::nullopt;
    if (!VerificaListasMultiplicador(avisos)) {
        if (ModoOperacion == QLatin1String("MODIFICAR"))
            pide(pUsaMultiplicadores);
        return std::nullopt;
    }

    Concurso c;
    c.texto = buffer;
    LimpiaFormatoSubfijo();
    c.subfijo = subfijo;
    c.opcion = marcada;
    return c;
}

bool EditorConcurso::VerificaConcurso(std::span<QString, kPosiciones> v, qso::Avisador &avisos)
{
    auto vacio = [&](int i, const QString &titulo) {
        if (!qso::EstaVacio(v[size_t(i)]))
            return false;
        qso::AvisoCampoVacio(titulo, avisos);
        pide(i);
        return true;
    };
    auto hora = [&](int i) {
        QVariant t = v[size_t(i)];
        const bool ok = qso::ValidaHora(t, avisos);
        v[size_t(i)] = t.toString();
        if (!ok)
            pide(i);
        return ok;
    };
    auto error = [&](const QString &texto, const QString &titulo, ui::Icono icono, bool pitido) {
        if (pitido)
            avisos.pitido();
        avisos.mensaje(texto, titulo, icono);
    };
    if (vacio(pConcurso, QStringLiteral("Concurso")) || vacio(pEdicion, QStringLiteral("Edicion")) ||
        vacio(pModoTrabajo, QStringLiteral("Modo")) || vacio(pDesdeDia, QStringLiteral("FECHA DEL CONCURSO")) ||
        vacio(pDesdeHora, QStringLiteral("HORA DEL COMIENZO CONCURSO")) || !hora(pDesdeHora) ||
        vacio(pHastaDia, QStringLiteral("FECHA DEL CONCURSO")))
        return false;
    {
        QVariant f = v[pHastaDia];
        const bool ok = qso::ValidaFecha(f, avisos);
        v[pHastaDia] = f.toString();
        if (!ok) {
            pide(pHastaDia);
            return false;
        }
    }
    if (vacio(pHastaHora, QStringLiteral("HORA DEL FINAL CONCURSO")) || !hora(pHastaHora))
        return false;
    for (int i = pDesdeDia; i <= pHastaHora; ++i)
        caja[i] = v[size_t(i)];
    const QString formato = QStringLiteral("dd-MM-yyyy HH:mm");
    const QDateTime desde = QDateTime::fromString(v[pDesdeDia] + QLatin1Char(' ') + v[pDesdeHora], formato);
    const QDateTime hasta = QDateTime::fromString(v[pHastaDia] + QLatin1Char(' ') + v[pHastaHora], formato);
    if (!desde.isValid() || !hasta.isValid() || desde >= hasta) {
        error(QStringLiteral("Fecha y Hora de comienzo del CONCURSO mayor o igual que la fecha final"),
              QStringLiteral("ERROR EN FECHAS"), ui::Icono::Pregunta, true);
        pide(pDesdeDia);
        return false;
    }
    if (std::none_of(banda.begin(), banda.end(), [](bool b) { return b; })) {
        error(QStringLiteral("No hay ninguna BANDA configurada"), QStringLiteral("VERIFICAR BANDA"), ui::Icono::Error,
              true);
        foco = Foco{Foco::Tipo::Banda, 0};
        return false;
    }
    if (std::none_of(modo.begin(), modo.end(), [](bool b) { return b; })) {
        error(QStringLiteral("No hay ningún MODO configurado"), QStringLiteral("VERIFICAR MODO"), ui::Icono::Error,
              true);
        foco = Foco{Foco::Tipo::Modo, 4};
        return false;
    }
    for (int i : {35, 36, 37, 38, 39, 40, 41, 42, 43, 50, 51, 53, 54, 55, 56, 57, 58, 59, 47}) {
        QString &t = v[size_t(i)];
        if (qso::EstaVacio(t) || (t != kSi && t != kNo)) {
            error(QStringLiteral("Es OBLIGATORIO poner 'SI' ó 'NO'"), QStringLiteral("VERIFICAR CAMPO"),
                  ui::Icono::Error, true);
            pide(i);
            return false;
        }
    }
    if (v[pRepetirEstacion] == kSi) {
        if (qso::EstaVacio(v[pHorasRepeticion])) {
            error(QStringLiteral("Falta el número de horas en que se puede REPETIR ESTACIÓN ( Poner 24 para repetir "
                                 "contacto por dia )"),
                  QStringLiteral("VERIFICAR HORAS DE REPETICION"), ui::Icono::Error, true);
            pide(pHorasRepeticion);
            return false;
        }
        if (v[pHorasRepeticion] == QLatin1String("24"))
            v[pHorasRepeticion] = QStringLiteral("23:59");
        if (!hora(pHorasRepeticion))
            return false;
        caja[pHorasRepeticion] = v[pHorasRepeticion];
    }
    if (vacio(pLocatorConcurso, QStringLiteral("QRA LOCATOR")))
        return false;
    {
        float lon = 0, lat = 0;
        if (!callsigns::LocatorACoordenadas(v[pLocatorConcurso], lon, lat)) {
            error(QStringLiteral("Error en QRA Locator"), QStringLiteral("VERIFICAR LOCATOR CONCURSO"),
                  ui::Icono::Error, false);
            pide(pLocatorConcurso);
            return false;
        }
    }
    if (v[pEnviaLetras] == kSi && m(O::LiteralFijo) && qso::EstaVacio(v[pLetrasEnviar])) {
        error(QStringLiteral("   .- FALTAN los códigos, siglas, letras, etc. que va a enviar en el concurso o en la "
                             "activación.\r\n\r\n   .-Si va a enviar en cada contacto códigos, siglas o letras "
                             "diferentes marque enviar códigos VARIABLES."),
              QStringLiteral("VERIFICAR LETRAS A ENVIAR"), ui::Icono::Error, true);
        pide(pLetrasEnviar);
        return false;
    }
    if (v[pEnviaPuntos] == kSi || v[pRecibePuntos] == kSi) {
        v[pEnviaLocator] = kNo;
        v[pRecibeLocator] = kNo;
    }
    return true;
}

bool EditorConcurso::VerificaListasMultiplicador(qso::Avisador &avisos) const
{
    const QString pulse = QStringLiteral(
        ".- Pulse el botón 'Configuración Avanzada' del panel de multiplicadores y configure los códigos");
    auto falla = [&](const QString &primera, const QString &segunda, const QString &titulo) {
        avisos.mensaje(primera + QStringLiteral("\n\n") + segunda, titulo, ui::Icono::Error);
        return false;
    };
    if ((m(O::ProvPorBanda) || m(O::CadaProv)) && listas.ListaProv.isEmpty())
        return falla(QStringLiteral(".- Se ha activado 'multiplicador por Provincia' y no se ha configurado la Lista "
                                    "de códigos de Provincias válidas."),
                     pulse, QStringLiteral("ERROR MULTIPLICADORES POR PROVINCIAS"));
    if ((m(O::DistritoPorBanda) || m(O::CadaDistrito)) && listas.ListaDistritos.isEmpty())
        return falla(QStringLiteral(".- Se ha activado 'multiplicador por Distrito' y no se ha configurado la Lista "
                                    "de códigos de Distritos válidos."),
                     pulse, QStringLiteral("ERROR MULTIPLICADORES POR DISTRITOS"));
    if ((m(O::SubfijoPorBanda) || m(O::CadaSubfijo)) &&
        std::none_of(subfijo.begin(), subfijo.end(), [](bool b) { return b; }))
        return falla(QStringLiteral(".- Se ha activado 'multiplicador por Subfijo' y no se ha configurado el formato "
                                    "del Subfijo."),
                     QStringLiteral(".- Pulse el botón 'Configuración Avanzada' del panel de multiplicadores y "
                                    "configure el Formato"),
                     QStringLiteral("ERROR MULTIPLICADORES POR SUBFIJOS"));
    return true;
}

} // namespace contestdefs
