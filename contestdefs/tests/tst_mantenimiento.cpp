// Upkeep of the contests database when the editor opens: duplicate list rows
// and the four schema steps, run twice over an old layout.

#include "contestdefs/MantenimientoConcursos.h"
#include "shell/PasosEsquema.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace contestdefs;

namespace {

class Mantenimiento : public ::testing::Test {
protected:
    pruebas::CarpetaDatos datos;
    db::Database b = db::Database::open(datos.fichero(QStringLiteral("Concurso.Mdb")));

    QStringList filas(const QString &sql)
    {
        QStringList l;
        for (const auto &f : b.rows(sql)) {
            QStringList c;
            for (const QVariant &v : f)
                c << (db::isNull(v) ? QStringLiteral("null") : v.toString());
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    QString columnas(db::Database &base)
    {
        QString t;
        for (const char *tabla : {"Concursos", "ListaEspeciales"})
            for (const db::FieldInfo &f : base.fields(QLatin1String(tabla)))
                t += QStringLiteral("%1.%2 %3\n").arg(QLatin1String(tabla), f.name, f.declaredType());
        return t;
    }
};

} // namespace

TEST_F(Mantenimiento, DepuraQuitaSoloLasRepeticiones)
{
    DepuraListasConcursos(b);   // empty tables: nothing to do, no error
    b.executeScript(QStringLiteral(
        "INSERT INTO ListaProv VALUES (5, 'M', 0);"
        "INSERT INTO ListaProv VALUES (5, 'm', 1);"        // same code to the database
        "INSERT INTO ListaProv VALUES (6, 'M', 1);"        // another contest
        "INSERT INTO ListaProv VALUES (5, NULL, 0);"
        "INSERT INTO ListaProv VALUES (5, NULL, 0);"       // empty codes never match
        "INSERT INTO ListaCq VALUES (5, '14');"
        "INSERT INTO ListaCq VALUES (5, '14');"
        "INSERT INTO ResumenCabrillo (NumeroOrden, Concurso) VALUES (5, 'PRIMERA');"
        "INSERT INTO ResumenCabrillo (NumeroOrden, Concurso) VALUES (5, 'SEGUNDA');"
        "INSERT INTO ListaEspeciales VALUES (5, 'EA4URE', '*', '*', 'M', 3, '40', '*');"
        "INSERT INTO ListaEspeciales VALUES (5, 'EA4URE', '*', '*', 'M', 3, '40', '*');"
        "INSERT INTO ListaEspeciales VALUES (5, 'EA4URE', '*', '*', 'M', 3, '40', '*');"
        "INSERT INTO ListaEspeciales VALUES (5, 'EA1', '*', '*', 'M', 3, NULL, '*');"
        "INSERT INTO ListaEspeciales VALUES (5, 'EA1', '*', '*', 'M', 3, '20', '*');"   // differs only by a Null
        "INSERT INTO ListaEspeciales VALUES (6, 'EA1', '*', '*', 'M', 3, '20', '*');"));
    DepuraListasConcursos(b);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM ListaProv ORDER BY rowid")),
              (QStringList{"5|M|false", "6|M|true", "5|null|false", "5|null|false"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM ListaCq")), QStringList{"5|14"});
    EXPECT_EQ(filas(QStringLiteral("SELECT Concurso FROM ResumenCabrillo")), QStringList{"PRIMERA"});
    EXPECT_EQ(filas(QStringLiteral("SELECT NumeroOrden, Estacion, Banda FROM ListaEspeciales ORDER BY rowid")),
              (QStringList{"5|EA4URE|40", "5|EA1|null", "6|EA1|20"}));
    // A second run finds nothing more.
    const QStringList antes = filas(QStringLiteral("SELECT * FROM ListaEspeciales"));
    DepuraListasConcursos(b);
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM ListaEspeciales")), antes);
}

TEST_F(Mantenimiento, PasosSobreUnaBaseAntiguaDejanLaEstructuraActual)
{
    // The old layout: Concursos with ModoUser6..ModoUser10 among its fields and
    // without the letters and new user-mode fields; ListaEspeciales without
    // Banda and PuntosRef.
    std::vector<db::FieldInfo> concursos = b.fields(QStringLiteral("Concursos"));
    concursos.resize(concursos.size() - 8);
    std::vector<db::FieldInfo> viejos;
    for (int i = 6; i <= 10; ++i)
        viejos.push_back(db::FieldInfo::text(QStringLiteral("ModoUser%1").arg(i), 2, true));
    concursos.insert(concursos.begin() + 108, viejos.begin(), viejos.end());
    std::vector<db::FieldInfo> especiales = b.fields(QStringLiteral("ListaEspeciales"));
    especiales.resize(especiales.size() - 2);

    const QString ruta = QDir(datos.ruta()).filePath(QStringLiteral("Antigua.Mdb"));
    {
        db::Database vieja = db::Database::create(ruta);
        vieja.createTable(QStringLiteral("Concursos"), concursos);
        vieja.createTable(QStringLiteral("ListaEspeciales"), especiales);
        vieja.execute(QStringLiteral("INSERT INTO Concursos (NumeroOrden, Concurso, ModoUser6) VALUES (1, 'A', 'SI')"));
    }
    shell::RutasEsquema rutas;
    rutas.concursos = ruta;
    const shell::ResultadoPasos primera = shell::ejecutaPasos(shell::pasosEditorConcursos(), rutas);
    EXPECT_TRUE(primera.fallos.empty()) << primera.resumenFallos().toStdString();
    EXPECT_EQ(primera.aplicados.size(), 4);
    const shell::ResultadoPasos segunda = shell::ejecutaPasos(shell::pasosEditorConcursos(), rutas);
    EXPECT_TRUE(segunda.fallos.empty());
    EXPECT_TRUE(segunda.aplicados.isEmpty());

    db::Database nueva = db::Database::open(ruta);
    const QString actual = columnas(nueva);
    QFile dorado(pruebas::fuentes() + QStringLiteral("/contestdefs/tests/datos/columnas_concursos.txt"));
    ASSERT_TRUE(dorado.open(QIODevice::ReadOnly)) << "falta el fichero dorado";
    const QString esperado = QString::fromUtf8(dorado.readAll());
    if (actual != esperado) {
        QFile salida(QStringLiteral("columnas_concursos.actual.txt"));
        if (salida.open(QIODevice::WriteOnly))
            salida.write(actual.toUtf8());
    }
    EXPECT_EQ(actual.toStdString(), esperado.toStdString());
    // The shipped template has the same layout.
    EXPECT_EQ(columnas(b).toStdString(), esperado.toStdString());
    EXPECT_EQ(nueva.scalar(QStringLiteral("SELECT Concurso FROM Concursos")).toString(), "A");
}

TEST_F(Mantenimiento, LosMarcadoresSeBuscanPorSuNombreExacto)
{
    // A database that has the markers but lacks the fields they stand for
    // is left as it is.
    const QString ruta = QDir(datos.ruta()).filePath(QStringLiteral("Marcas.Mdb"));
    {
        db::Database base = db::Database::create(ruta);
        base.createTable(QStringLiteral("Concursos"),
                         {db::FieldInfo::of(QStringLiteral("NumeroOrden"), db::FieldType::Long),
                          db::FieldInfo::of(QStringLiteral("LiteralFijo"), db::FieldType::YesNo),
                          db::FieldInfo::text(QStringLiteral("ModoNuevoUser5"), 2, true)});
        base.createTable(QStringLiteral("ListaEspeciales"),
                         {db::FieldInfo::of(QStringLiteral("NumeroOrden"), db::FieldType::Long),
                          db::FieldInfo::text(QStringLiteral("Banda"), 6, true),
                          db::FieldInfo::text(QStringLiteral("PuntosRef"), 6, true)});
    }
    shell::RutasEsquema rutas;
    rutas.concursos = ruta;
    const shell::ResultadoPasos r = shell::ejecutaPasos(shell::pasosEditorConcursos(), rutas);
    EXPECT_TRUE(r.aplicados.isEmpty());
    db::Database base = db::Database::open(ruta);
    EXPECT_FALSE(base.hasField(QStringLiteral("Concursos"), QStringLiteral("LiteralVariable")));
    EXPECT_EQ(base.fields(QStringLiteral("Concursos")).size(), 3u);
}
