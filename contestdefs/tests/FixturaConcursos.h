#pragma once
// A data folder made from the templates, with the contests and log databases
// open, and a valid definition built the way the editor builds a new one.

#include "contestdefs/AlmacenConcursos.h"
#include "contestdefs/EditorConcurso.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "qso/Avisador.h"

#include <gtest/gtest.h>

namespace pruebasconcursos {

using namespace contestdefs;

class FixturaConcursos : public ::testing::Test {
public:
    pruebas::CarpetaDatos datos;
    db::Database concursos = db::Database::open(datos.fichero(QStringLiteral("Concurso.Mdb")));
    db::Database libro = db::Database::open(datos.fichero(QStringLiteral("Trevian.Mdb")));
    qso::AvisadorGrabado avisos;

    // A new definition as the editor's F1 starts it, with name, edition,
    // mode and dates filled in and gathered.
    Concurso nuevo(const QString &nombre, const QString &edicion, EditorConcurso *ed = nullptr)
    {
        EditorConcurso propio;
        EditorConcurso &e = ed ? *ed : propio;
        e.iniciaAlta(LeeControl(concursos).UltimoConcurso, QStringLiteral("IN80DK"), QStringLiteral("2026"));
        e.caja[pConcurso] = nombre;
        e.caja[pEdicion] = edicion;
        e.caja[pModoTrabajo] = QStringLiteral("SSB");
        e.caja[pDesdeDia] = QStringLiteral("01-03-2026");
        e.caja[pDesdeHora] = QStringLiteral("0000");
        e.caja[pHastaDia] = QStringLiteral("02-03-2026");
        e.caja[pHastaHora] = QStringLiteral("2359");
        auto c = e.reune(concursos.fields(QStringLiteral("Concursos")), avisos);
        EXPECT_TRUE(c.has_value()) << (avisos.avisos.empty() ? "" : avisos.avisos.back().texto.toStdString());
        return c ? *c : Concurso{};
    }
    qint64 alta(const QString &nombre, const QString &edicion)
    {
        Concurso c = nuevo(nombre, edicion);
        contestlists::ListasConcurso l;
        AltaConcurso(concursos, c, {}, l);
        return c.numero();
    }
    void qso(const QString &concurso, const QString &edicion, int numero)
    {
        libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo, Concurso, Edicion) VALUES (?, ?, ?, ?)"),
                      {numero, QStringLiteral("EA4ABC"), concurso, edicion});
    }
    int cuenta(const QString &sql, const QVariantList &p = {}) { return concursos.scalar(sql, p).toInt(); }
    int cuentaLibro(const QString &sql, const QVariantList &p = {}) { return libro.scalar(sql, p).toInt(); }
};

} // namespace pruebasconcursos
