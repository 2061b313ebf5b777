#pragma once
// Contest logs offscreen on fresh copies of the shipped databases: contest
// definitions stored as the editor stores them, QSOs of a contest in the
// log, and a window opened on a slot with the editor's hand-over, with a
// fixed clock, recorded messages and silent country dialogs.

#include "contestlog/FLogConcurso.h"
#include "digital/EstadoDigital.h"

#include "keying/ConfigCw.h"

#include "contestdefs/AlmacenConcursos.h"
#include "contestdefs/EditorConcurso.h"

#include "qso/Avisador.h"
#include "qso/tests/EntornoQso.h"

#include "shell/Modulos.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Reloj.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace pruebaslog {

using namespace contestdefs;

class FixturaLogConcurso : public ::testing::Test {
protected:
    FixturaLogConcurso() : reloj(QDateTime(QDate(2026, 3, 1), QTime(10, 20), Qt::UTC), 0)
    {
        ui::instalaReloj(&reloj);
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
        sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
        sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    }
    ~FixturaLogConcurso() override
    {
        cierraTodas();
        ui::instalaReloj(nullptr);
    }

    db::Database concursos() { return db::Database::open(datos.fichero(QStringLiteral("Concurso.Mdb"))); }
    db::Database libro() { return db::Database::open(sesion.rutas.RutaLibro); }

    // A definition as the editor stores a new one (bands 1, 2, 4, 6, 8 and
    // SSB allowed, serial sent), changed by `ajusta`; gives its number.
    qint64 define(const QString &nombre, const std::function<void(Concurso &)> &ajusta = {},
                  const QString &edicion = QStringLiteral("2026"))
    {
        db::Database base = concursos();
        EditorConcurso e;
        e.iniciaAlta(LeeControl(base).UltimoConcurso, QStringLiteral("IN80DK"), edicion);
        e.caja[pConcurso] = nombre;
        e.caja[pModoTrabajo] = QStringLiteral("SSB");
        e.caja[pDesdeDia] = QStringLiteral("01-03-2026");
        e.caja[pDesdeHora] = QStringLiteral("0000");
        e.caja[pHastaDia] = QStringLiteral("02-03-2026");
        e.caja[pHastaHora] = QStringLiteral("2359");
        qso::AvisadorGrabado a;
        auto c = e.reune(base.fields(QStringLiteral("Concursos")), a);
        EXPECT_TRUE(c.has_value()) << (a.avisos.empty() ? "" : a.avisos.back().texto.toStdString());
        if (!c)
            return 0;
        if (ajusta)
            ajusta(*c);
        contestlists::ListasConcurso l;
        AltaConcurso(base, *c, {}, l);
        definiciones[c->numero()] = *c;
        return c->numero();
    }
    // `n` QSOs of the contest numbered after the log's last one; QSO i
    // (1 .. n) sent serial i and received "599" with zone 14.
    void qsos(qint64 numero, int n, const QString &propio = QStringLiteral("EA4ZZ"),
              const QString &banda = QStringLiteral("14"))
    {
        const Concurso &c = definiciones.at(numero);
        db::Database b = libro();
        const qint64 ultimo = b.scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toLongLong();
        b.beginTrans();
        for (int i = 1; i <= n; ++i)
            b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                                     "RsEnviado, RsRecibido, NumeralEnviado, NumeralRecibido, LiteralRecibido, "
                                     "Concurso, Edicion, IndicativoPropio, QraLocatorRecibido, PuntosEnviados, "
                                     "PuntosRecibidos) "
                                     "VALUES (?, ?, '10:00', ?, ?, 'SSB', '59', '59914', ?, ?, ?, ?, ?, ?, ?, 1, 1)"),
                      {ultimo + i, QDateTime(QDate(2026, 3, 1), QTime(10, 0)), QStringLiteral("EA%1Q%2").arg(i % 10).arg(i),
                       banda, i, i * 2, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
                       c[pConcurso], c[pEdicion], propio, QStringLiteral("JN11AA")});
        b.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {ultimo + n});
        b.commitTrans();
    }

    // Opens the contest as the editor's F7 does: hand-over, first free slot, opener.
    contestlog::FLogConcurso *abre(qint64 numero)
    {
        const Concurso &c = definiciones.at(numero);
        auto &h = sesion.concursos;
        for (int i = 0; i < kPosiciones; ++i)
            h.CamposConcurso[i] = esPosicionTexto(i) ? c[i] : QString();
        h.AperturaGestionManualPuntos = c.o(Opcion::GestionManualPuntos);
        h.AperturaGestionManualMult = c.o(Opcion::GestionManualMult);
        h.AperturaLiteralVariable = c.o(Opcion::LiteralVariable);
        h.AperturaCadaCq = c.o(Opcion::CadaCq);
        h.AperturaCadaBanda = c.o(Opcion::CadaBanda) ? QStringLiteral("True") : QStringLiteral("False");
        h.AperturaRecibeLocator = c[pRecibeLocator];
        int k = 0;
        while (h.ConcursoAbierto[size_t(k)])
            ++k;
        h.ConcursoAbierto[size_t(k)] = true;
        h.NumeroConcursoAbierto[size_t(k)] = qint32(numero);
        h.IndiceConcursoAbierto = k;
        h.NombreFormularioConcurso = k == 0 ? QStringLiteral("FLogConcurso") : QStringLiteral("FLogConcurso%1").arg(k);
        contestlog::ServiciosFLogConcurso s;
        s.avisos = &avisos;
        s.dialogos = &dialogos;
        s.cat = cat;
        s.transmision = transmision;
        s.digital = digital;
        s.tipoRepeticionCq = tipoRepeticionCq;
        s.lineaCw = lineaCw;
        s.relojCw = relojCw;
        s.modemCw = modemCw;
        s.abreConfigCw = abreConfigCw;
        s.abreMapas = abreMapas;
        s.dispositivoVoz = dispositivoVoz;
        s.relojVoz = relojVoz;
        s.pttVoz = pttVoz;
        s.abreConfigCq = abreConfigCq;
        s.puntuacion = puntuacion;
        s.lanzador = lanzador;
        QWidget *w = contestlog::abreFLogConcurso(shell::PeticionModulo{sesion, nullptr, QString::number(k)}, s);
        v = qobject_cast<contestlog::FLogConcurso *>(w);
        if (v) {
            abiertas.emplace_back(v);
            QApplication::setActiveWindow(v);
            (void)QTest::qWaitForWindowActive(v);
        }
        return v;
    }
    void cierra()
    {
        if (v)
            v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cierraTodas()
    {
        for (QPointer<contestlog::FLogConcurso> &w : abiertas)
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        abiertas.clear();
    }
    void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : v.data(), Qt::Key(k), m);
    }
    QString linea(const char *columna, int fila) { return v->celda(QLatin1String(columna), fila)->text(); }
    ui::CampoTexto *celda(const char *columna, int fila) { return v->celda(QLatin1String(columna), fila); }
    // The column of the line whose box has the focus, "" when none has it.
    QString foco()
    {
        QWidget *f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    qint64 numeral(qint64 numero)
    {
        return concursos().scalar(QStringLiteral("SELECT Numeral FROM Concursos WHERE NumeroOrden = ?"), {numero})
            .toLongLong();
    }

    pruebas::CarpetaDatos datos;
    ui::RelojFijo reloj;
    shell::Sesion sesion;
    qso::AvisadorGrabado avisos;
    pruebasqso::SinDialogos dialogos;
    contestlog::TransmisionConcurso *transmision = nullptr;
    digital::EstadoDigital *digital = nullptr;
    int *tipoRepeticionCq = nullptr;
    rig::MotorCat *cat = nullptr;   // the program's rig engine (null: no rig control)
    keying::LineaLlave *lineaCw = nullptr;
    keying::RelojLlave *relojCw = nullptr;
    keying::ModemCw *modemCw = nullptr;
    std::function<void(const keying::AperturaConfigCw &)> abreConfigCw;
    geo::AbreMapas abreMapas;
    sonido::DispositivoOnda *dispositivoVoz = nullptr;
    sonido::RelojSonido *relojVoz = nullptr;
    keying::PttLlamada *pttVoz = nullptr;
    std::function<void(const keying::AperturaConfigCq &)> abreConfigCq;
    dde::Lanzador *lanzador = nullptr;
    contestlog::FabricaPuntuacion puntuacion;
    std::map<qint64, Concurso> definiciones;
    QPointer<contestlog::FLogConcurso> v;
    std::vector<QPointer<contestlog::FLogConcurso>> abiertas;
};

} // namespace pruebaslog
