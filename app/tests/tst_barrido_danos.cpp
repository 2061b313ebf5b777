// Every database the program ships or makes, each through the same damages:
// emptied to 0 bytes, the first page of each of its tables zeroed, a column
// renamed in one CREATE text, the header's count of bytes reserved per page
// changed; the damages of one table's definition, its rows as they were
// written: a column's type changed, a column left out from the middle, two
// columns' names swapped, a column added, a CHECK added, its COLLATE or its
// DEFAULT changed, a trigger; and the damages of its tables and indexes: a
// template table renamed while it holds rows, a template table dropped, a
// template index dropped, a unique one made non-unique (and a row it then
// lets in twice). The program as
// main() composes it, on a data folder whose first start registered the
// book EA4ZZ:
// - the next start names the file once, with the way to the repair, and
//   leaves its bytes as they were (their SHA-256);
// - "Compactar Base de Datos", from the menu, repairs it; the file then
//   passes the start's checks, and the start after it says nothing;
// - after a definition's damage the file has its template's definition,
//   and every row written before the damage with every value in its column;
// - after the damages of its tables and indexes and of a definition's
//   constraints, every table and index of the template is there as the
//   template defines it (table_info and index list), each table with the
//   rows written before the damage (a renamed one's back in it, a dropped
//   one's those its template ships, its counters made again), and the
//   closing message counts for each table the rows read and those written;
//   the row the template's unique index refuses is kept whole in a table
//   beside its own ("DxccRechazadas"), which the message names and counts,
//   and which the next start takes for the operator's own;
// - what cannot change what the program reads or writes (a table of the
//   operator's own, kept without rowid or not, a virtual table of a module
//   SQLite has and of one it lacks, a view, an index that is partial or over
//   an expression) is no damage: the start says nothing, leaves the file as
//   it is, and the compaction keeps it as SQLite reads it, with its rows;
// - the oldest layout of a file the program's steps know is sound to the
//   start, and those steps bring it up to its template's definition with
//   every row;
// - the file does its job: the log book's Alta stores QSO 301 of a book of
//   300 (in the log, its country from the countries file, its card in the
//   stations guide), and after a definition's damage to the log or from its
//   older layout "Imp. Libro" lists every QSO; the contest editor stores a
//   contest, the awards file takes the renumbering's references, the
//   register makes the book current, the rigs file gives the rigs and keeps
//   the choice, the report store its template, the maps file its map, the
//   municipalities file a municipality's code, the cluster client's file a
//   sound.
// Each case prints one line: file, damage, what the start said, what the
// repair said, the job done.

#include "app/tests/AyudasMantenimiento.h"
#include "app/tests/ProgramaCompuesto.h"

#include "contestdefs/FConcursos.h"
#include "geo/BusquedaMapas.h"
#include "geo/FListMun.h"
#include "geo/GeoMapas.h"
#include "keying/BandaCq.h"
#include "keying/ConfiguracionCw.h"
#include "logbook/FLibroG.h"
#include "logbook/ListadoLibro.h"
#include "ownstation/OperacionesLibro.h"
#include "ownstation/RepRnum.h"
#include "ownstation/Renumeracion.h"
#include "qso/Sonidos.h"
#include "rig/BaseCat.h"
#include "rig/ConectarCat.h"
#include "rig/MotorCat.h"
#include "shell/ActDiplo.h"
#include "shell/ActualizacionDiplomas.h"
#include "shell/EstacionBase.h"
#include "shell/FicherosDanados.h"
#include "shell/RegistroLibros.h"
#include "shell/SesionCat.h"
#include "stations/FEstaciones.h"

#include "callsigns/Municipios.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Database.h"
#include "platform/db/Like.h"
#include "platform/db/Plantillas.h"
#include "platform/db/RevisionFichero.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/pruebas/Definiciones.h"
#include "platform/pruebas/LoDelOperador.h"
#include "platform/pruebas/VistaPrevia.h"
#include "platform/report/AlmacenInformes.h"
#include "platform/report/ErrorInforme.h"
#include "platform/serial/Puerto.h"

#include <QCryptographicHash>
#include <QGroupBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <vector>

namespace {

const QDateTime kAhoraBarrido(QDate(2024, 5, 11), QTime(12, 0), Qt::UTC);
constexpr int kQsos = 300;

enum class Trabajo { Libro, Paises, Diplomas, Concursos, Registro, Estaciones, Cat, Informes, Mapas, Municipios, Sonidos };

// What the damages of a table's definition change in one table of a file:
// the stored CREATE text alone, its rows as they were written.
struct Definicion {
    const char *tabla;
    std::vector<std::pair<const char *, const char *>> tipos;   // columns given another type
    const char *quitada;                                      // a column left out (from the middle where it can)
    std::pair<const char *, const char *> cruzadas;           // two columns whose names are swapped
    const char *trasLaQue;                                    // the column a new one goes after
    const char *texto;                                        // a text column: its CHECK, COLLATE and DEFAULT
};

// The damages of its tables and indexes: the table dropped, a template
// index dropped and a unique one made non-unique (none when the template
// has none). The table of `Definicion` is the one renamed.
struct Tablas {
    const char *quitada;
    const char *indice;
    const char *indiceUnico;
};

struct Fichero {
    const char *nombre;
    QString (*ruta)(const shell::Rutas &);
    Trabajo trabajo;
    std::vector<const char *> tablas;   // every table it is made with
    const char *tablaRenombrada;        // the table whose CREATE text gets a column renamed
    const char *columna;                // and that column (its first letter changed)
    Definicion definicion;
    bool anterior;                      // the program's steps know older layouts of it
    Tablas tablasIndices;
};

enum class Dano {
    Vacio, Raiz, Columna, Reservados,
    TipoCambiado, ColumnaQuitada, NombresCruzados, ColumnaAnadida, CheckAnadido, ColacionCambiada, DefectoCambiado,
    Disparador,
    TablaRenombrada, TablaQuitada, IndiceQuitado, IndiceNoUnico,
    // No damage: what cannot change what the program reads or writes, and
    // the oldest layout the program's steps bring up to date.
    Vista, TablaPropia, Anterior,
};

struct Caso {
    const Fichero *fichero;
    Dano dano;
    QString tabla;   // Raiz: the table whose first page is zeroed
    std::string nombre() const
    {
        std::string n = fichero->nombre;
        switch (dano) {
        case Dano::Vacio: return n + "_Vacio";
        case Dano::Raiz: return n + "_Raiz" + tabla.toStdString();
        case Dano::Columna: return n + "_Columna";
        case Dano::Reservados: return n + "_Reservados";
        case Dano::TipoCambiado: return n + "_TipoCambiado";
        case Dano::ColumnaQuitada: return n + "_ColumnaQuitada";
        case Dano::NombresCruzados: return n + "_NombresCruzados";
        case Dano::ColumnaAnadida: return n + "_ColumnaAnadida";
        case Dano::CheckAnadido: return n + "_CheckAnadido";
        case Dano::ColacionCambiada: return n + "_ColacionCambiada";
        case Dano::DefectoCambiado: return n + "_DefectoCambiado";
        case Dano::Disparador: return n + "_Disparador";
        case Dano::TablaRenombrada: return n + "_TablaRenombrada";
        case Dano::TablaQuitada: return n + "_TablaQuitada";
        case Dano::IndiceQuitado: return n + "_IndiceQuitado";
        case Dano::IndiceNoUnico: return n + "_IndiceNoUnico";
        case Dano::Vista: return n + "_Vista";
        case Dano::TablaPropia: return n + "_TablaPropia";
        case Dano::Anterior: return n + "_Anterior";
        }
        return n;
    }
};

void PrintTo(const Caso &c, std::ostream *os) { *os << c.nombre(); }

QString rLibro(const shell::Rutas &r) { return r.RutaLibro; }
QString rPaises(const shell::Rutas &r) { return r.RutaPaises; }
QString rDiplomas(const shell::Rutas &r) { return r.RutaDiplomas; }
QString rConcursos(const shell::Rutas &r) { return r.RutaConcursos; }
QString rRegistro(const shell::Rutas &r) { return shell::localizaRegistro(r.registro()); }
QString rEstaciones(const shell::Rutas &r) { return r.estaciones(); }
QString rCat(const shell::Rutas &r) { return r.cat(); }
QString rInformes(const shell::Rutas &r) { return r.informes(); }
QString rMapas(const shell::Rutas &r) { return r.mapas(); }
QString rMunicipios(const shell::Rutas &r) { return r.municipios(); }
QString rSonidos(const shell::Rutas &r) { return r.fichero(QStringLiteral("AdmClusvar.Mdb")); }

const Fichero kFicheros[] = {
    {"Libro", rLibro, Trabajo::Libro,
     {"Control", "Banda", "LibroGuardia", "EstacionBase", "IndicativosPropios", "QslUser", "DatosEtiquetasQsl",
      "ListadoEtiquetasQsl", "DatosDirecciones", "ListadoDirecciones", "Listados", "Resumen", "EtiquetasUsuario",
      "ControlEtiquetas", "PropiedadesEtiquetas", "EtiquetasDirec", "ControlEtiquetasDirec", "PropiedadesEtiquetasDirec",
      "EtiquetasVariosQso", "ControlEtiquetasVariosQso", "PropiedadesEtiquetasVariosQso"},
     "LibroGuardia", "Notas",
     {"LibroGuardia", {{"NumeralRecibido", "TEXT"}, {"KmDistancia", "TEXT"}}, "Notas", {"Operador", "Provincia"}, "Notas", "Banda"},
     true, {"Control", "ClaveNumeroQso", nullptr}},
    {"Paises", rPaises, Trabajo::Paises, {"Dxcc", "Prefijos", "Regiones"}, "Regiones", "Region",
     {"Regiones", {{"Latitud", "REAL"}}, "Region", {"Latitud", "Longitud"}, "Region", "Region"}, false,
     {"Regiones", "ClaveRegionDxcc", "ClaveDxcc"}},
    {"Diplomas", rDiplomas, Trabajo::Diplomas, {"AdmDiplomas", "Diploma", "RefValidas", "ListaLog", "ProvValidas"},
     "ListaLog", "NumeroQso", {"ProvValidas", {{"NumeroDiploma", "TEXT"}}, "Provincia", {"Provincia", "Alias"}, "Provincia", "Provincia"},
     false, {"RefValidas", nullptr, nullptr}},
    {"Concursos", rConcursos, Trabajo::Concursos,
     {"Concursos", "ControlConcursos", "ResumenCabrillo", "ListaEspeciales", "ListaProv", "ListaDistritos",
      "ListaPaises", "ListaCq", "ListaPrefijos"},
     "Concursos", "Concurso",
     {"Concursos", {{"DesdeDia", "TEXT"}}, "ModoTrabajo", {"Concurso", "Edicion"}, "Edicion", "ModoTrabajo"}, true,
     {"ControlConcursos", nullptr, nullptr}},
    {"Registro", rRegistro, Trabajo::Registro, {"LibrosGuardia", "LibroActual"}, "LibrosGuardia", "Operador",
     {"LibrosGuardia", {{"HoraUtc", "TEXT"}}, "Operador", {"Operador", "QraLocator"}, "Operador", "Operador"}, false,
     {"LibroActual", nullptr, nullptr}},
    {"Estaciones", rEstaciones, Trabajo::Estaciones, {"Estaciones"}, "Estaciones", "Operador",
     {"Estaciones", {{"Notas", "INTEGER"}}, "Poblacion", {"Operador", "Direccion"}, "Operador", "Indicativo"}, false,
     {"Estaciones", "ClaveIndicativo", "ClaveIndicativo"}},
    {"Cat", rCat, Trabajo::Cat, {"Control", "Equipos", "Modos", "Comandos"}, "Equipos", "Modelo",
     {"Equipos", {{"IdEquipo", "TEXT"}}, "MaxFrecuencia", {"Baudios", "Bits"}, "Modelo", "Modelo"}, true,
     {"Control", nullptr, nullptr}},
    {"Informes", rInformes, Trabajo::Informes, {"Report"}, "Report", "Fichero",
     {"Report", {{"Fichero", "TEXT"}}, "Fichero", {"Report", "Fichero"}, "Report", "Report"}, false,
     {"Report", "ReportClave", "ReportClave"}},
    {"Mapas", rMapas, Trabajo::Mapas, {"Mapas"}, "Mapas", "Pais",
     {"Mapas", {{"LgX1", "TEXT"}}, "LtY1", {"LgX1", "LgX2"}, "Pais", "Pais"}, false, {"Mapas", "ClavePais", nullptr}},
    {"Municipios", rMunicipios, Trabajo::Municipios, {"Municipios", "Poblaciones"}, "Municipios", "Municipio",
     {"Municipios", {{"Latitud", "REAL"}}, "Prov", {"Latitud", "Longitud"}, "Prov", "Municipio"}, false,
     {"Poblaciones", "ClaveCodigo", nullptr}},
    {"Sonidos", rSonidos, Trabajo::Sonidos, {"Sonidos"}, "Sonidos", "Fichero",
     {"Sonidos", {{"Fichero", "TEXT"}}, "Fichero", {"Sonido", "Fichero"}, "Sonido", "Sonido"}, false,
     {"Sonidos", "ClaveSonido", nullptr}},
};

std::vector<Caso> casos()
{
    std::vector<Caso> c;
    for (const Fichero &f : kFicheros) {
        c.push_back({&f, Dano::Vacio, {}});
        for (const char *t : f.tablas)
            c.push_back({&f, Dano::Raiz, QString::fromLatin1(t)});
        c.push_back({&f, Dano::Columna, {}});
        c.push_back({&f, Dano::Reservados, {}});
        for (Dano d : {Dano::TipoCambiado, Dano::ColumnaQuitada, Dano::NombresCruzados, Dano::ColumnaAnadida,
                       Dano::CheckAnadido, Dano::ColacionCambiada, Dano::DefectoCambiado, Dano::Disparador,
                       Dano::TablaRenombrada, Dano::TablaQuitada, Dano::Vista, Dano::TablaPropia})
            c.push_back({&f, d, {}});
        if (f.tablasIndices.indice)
            c.push_back({&f, Dano::IndiceQuitado, {}});
        if (f.tablasIndices.indiceUnico)
            c.push_back({&f, Dano::IndiceNoUnico, {}});
        if (f.anterior)
            c.push_back({&f, Dano::Anterior, {}});
    }
    return c;
}

QByteArray huellaDe(const QString &fichero)
{
    return QCryptographicHash::hash(pruebas::leeFichero(fichero), QCryptographicHash::Sha256);
}

// The first page of `tabla` in the file `ruta` (closed) overwritten from its
// start by `bytes`, or all zeros when none are given.
void danaRaiz(const QString &ruta, const QString &tabla, QByteArray bytes = {})
{
    qint64 raiz = 0, pagina = 0;
    {
        db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
        raiz = b.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"), {tabla})
                   .toLongLong();
        pagina = b.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    ASSERT_GT(raiz, 1) << tabla.toStdString();
    if (bytes.isEmpty())
        bytes = QByteArray(pagina, '\0');
    QByteArray fichero = pruebas::leeFichero(ruta);
    fichero.replace((raiz - 1) * pagina, bytes.size(), bytes);
    pruebas::escribeFichero(ruta, fichero);
}

// One byte of the CREATE text of `tabla` changed: the first letter of the
// column `columna` ("Notas" reads "Motas"). The file's pages are untouched.
void renombraColumna(const QString &ruta, const QString &tabla, const QString &columna)
{
    QString sql;
    {
        db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
        sql = b.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {tabla}).toString();
    }
    QByteArray bytes = pruebas::leeFichero(ruta);
    const qsizetype definicion = bytes.indexOf(sql.toUtf8().left(40));
    ASSERT_GE(definicion, 0) << tabla.toStdString();
    const QByteArray nombre = "\"" + columna.toUtf8() + "\"";
    qsizetype en = bytes.indexOf(nombre, definicion);
    if (en < 0 || en > definicion + sql.toUtf8().size()) {
        en = bytes.indexOf(columna.toUtf8() + " ", definicion) - 1;
        ASSERT_GE(en, definicion) << columna.toStdString();
    }
    char &letra = bytes[en + 1];
    letra = letra == 'X' ? 'Y' : 'X';
    pruebas::escribeFichero(ruta, bytes);
}

void reservados(const QString &ruta)
{
    QByteArray bytes = pruebas::leeFichero(ruta);
    bytes[20] = char(32);
    pruebas::escribeFichero(ruta, bytes);
}

// The rows of `tabla` of `ruta`, those `columnas` of each, by rowid.
std::vector<QVariantList> filasDe(const QString &ruta, const QString &tabla, const QString &columnas)
{
    return db::Database::open(ruta, db::OpenMode::ReadOnly)
        .rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columnas, db::quoteIdent(tabla)));
}

// Three rows in `tabla` of `ruta` when it has none, a value of its column's
// type in each column (numbers from 200 on, texts "V1" …), so that the
// damages of its definition have rows to keep.
void anadeFilasSiNoHay(const QString &ruta, const QString &tabla)
{
    db::Database b = db::Database::open(ruta);
    if (b.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db::quoteIdent(tabla))).toInt() > 0)
        return;
    const std::vector<db::FieldInfo> campos = b.fields(tabla);
    QStringList nombres, marcas;
    for (const db::FieldInfo &f : campos) {
        nombres << db::quoteIdent(f.name);
        marcas << QStringLiteral("?");
    }
    for (int i = 1; i <= 3; ++i) {
        QVariantList valores;
        for (const db::FieldInfo &f : campos)
            switch (f.type) {
            case db::FieldType::YesNo: valores << (i % 2 == 1); break;
            case db::FieldType::Byte:
            case db::FieldType::Integer:
            case db::FieldType::Long:
            case db::FieldType::Counter: valores << 200 + i; break;
            case db::FieldType::Single:
            case db::FieldType::Double: valores << i + 0.5; break;
            case db::FieldType::Date: valores << QDateTime(QDate(2020, 1, i), QTime(), Qt::UTC); break;
            case db::FieldType::Text: valores << QStringLiteral("V%1").arg(i).left(f.size); break;
            case db::FieldType::Memo: valores << QStringLiteral("nota %1").arg(i); break;
            case db::FieldType::Binary: valores << QByteArray("b") + QByteArray::number(i); break;
            }
        b.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(db::quoteIdent(tabla), nombres.join(u','), marcas.join(u',')),
                  valores);
    }
}

// Every row of every table of `ruta` that its template `plantilla` also
// holds, with its rowid, by the template's name of the table.
std::map<QString, std::vector<QVariantList>> filasDeLasTablas(const QString &ruta, const QString &plantilla)
{
    std::map<QString, std::vector<QVariantList>> out;
    db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
    for (const QString &t : db::Database::open(plantilla, db::OpenMode::ReadOnly).tableNames())
        if (const QString suya = b.tableNamed(t); !suya.isEmpty())
            out[t] = b.rows(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(db::quoteIdent(suya)));
    return out;
}

// The tables and indexes of `ruta` that its template `plantilla` holds, as
// SQLite reads their definitions: each table's columns (table_info: name,
// type, NOT NULL, default, key), each index with its table, whether it is
// unique, its columns with their order and collation. And where a table's
// definition is not the template's in every part (collations, CHECKs).
QStringList definicionesLeidas(const QString &ruta, const QString &plantilla)
{
    QStringList out;
    db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
    db::Database m = db::Database::open(plantilla, db::OpenMode::ReadOnly);
    const QStringList tablas = m.tableNames();
    for (const QString &t : tablas)
        for (const QVariantList &c : b.rows(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"), {t})) {
            QStringList v;
            for (const QVariant &x : c)
                v << (db::isNull(x) ? QStringLiteral("∅") : x.toString());
            out << t + QLatin1Char('.') + v.join(QLatin1Char('|'));
        }
    QStringList indices;
    for (const QVariantList &i : m.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name")))
        indices << i.value(0).toString();
    for (const QString &i : indices) {
        QString v = i;
        for (const QVariantList &x : b.rows(QStringLiteral("SELECT m.tbl_name, l.\"unique\", group_concat(x.name || ' ' || x.\"desc\" || ' ' || x.coll) "
                                                           "FROM sqlite_master AS m JOIN pragma_index_list(m.tbl_name) AS l ON l.name = m.name "
                                                           "JOIN pragma_index_xinfo(m.name) AS x ON x.key WHERE m.name = ? GROUP BY m.name"),
                                            {i}))
            v += QStringLiteral(": %1 %2 %3").arg(x.value(0).toString(), x.value(1).toString(), x.value(2).toString());
        out << v;
    }
    for (const db::DefinicionDistinta &d : db::definicionesDistintas(b, plantilla))
        out << QStringLiteral("%1 distinta: %2").arg(d.tabla, d.detalle);
    return out;
}

class BarridoDanos : public compuesto::ProgramaTecleado, public ::testing::WithParamInterface<Caso> {
protected:
    BarridoDanos() : ProgramaTecleado(kAhoraBarrido)
    {
        respondePorDefecto();
        estacionPropia();
    }
    // Kz40 started: its load, its first activation (the awards update, when
    // it offers itself, accepted), then the "Iniciar" key.
    void arranca()
    {
        compuesto::conModal<shell::ActDiplo>(
            qApp,
            [&] {
                creaMenu();
                menu->show();
                ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() >= 1; }, 20000));
            },
            [](shell::ActDiplo *d) { d->aceptar(); });
        menu->iniciarClick();
    }
    // "Compactar Base de Datos" of the main menu on `ruta`: the message it ends with.
    QString repara(const QString &ruta)
    {
        QString final;
        EXPECT_TRUE(conVentanaDelMenu<ownstation::RepRnum>("RepRnum", "REPARAR", [&](ownstation::RepRnum *w) {
            const auto f = w->file2()->findItems(QFileInfo(ruta).fileName(), Qt::MatchFixedString);
            ASSERT_EQ(f.size(), 1) << ruta.toStdString();
            w->file2()->setCurrentItem(f[0]);
            ui::borraAvisos();
            w->aceptarClick();
            if (!ui::avisosMostrados().empty())
                final = ui::avisosMostrados().back().texto;
            w->cancelar()->click();
        }));
        return final;
    }
    // The window of module `modulo` as the menu opens it: the own station
    // loaded first.
    QWidget *abreDelMenu(const QString &modulo)
    {
        EXPECT_TRUE(shell::CargaEstacionBase(sesion).valida) << avisosConTitulo().toStdString();
        return abreEnLugar(modulo);
    }
    // The log book's Alta from the menu: a QSO with EA1ABC stored.
    void altaEnElLibro()
    {
        auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu("FLibroG"));
        ASSERT_NE(libro, nullptr) << avisosConTitulo().toStdString();
        tecla(Qt::Key_F1);
        teclea(QStringLiteral("EA1ABC"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_F12);
        delete ventana.data();
    }
    // "Imp. Libro" of the log book from the menu, over every QSO: the
    // listing's rows that hold a QSO, and the station each names.
    struct Impreso {
        int qsos = 0;
        QStringList estaciones;
    };
    Impreso imprimeElLibro()
    {
        Impreso r;
        auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu("FLibroG"));
        EXPECT_NE(libro, nullptr) << avisosConTitulo().toStdString();
        if (!libro)
            return r;
        // The list of every QSO: a query with no condition.
        libro->boton(logbook::FLibroG::ConsultaReg)->click();
        libro->boton(logbook::FLibroG::Aceptar)->click();
        EXPECT_TRUE(libro->boton(logbook::FLibroG::Listar)->isEnabled()) << avisosConTitulo().toStdString();
        libro->boton(logbook::FLibroG::Listar)->click();
        tecla(Qt::Key_F12);
        informes::VistaPreviaInforme *vista = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (vista = pruebas::vistaPrevia(QStringLiteral("Libro de Guardia"))); }, 10000))
            << avisosConTitulo().toStdString();
        delete vista;
        delete ventana.data();
        db::Database b = db::Database::open(sesion.rutas.RutaLibro, db::OpenMode::ReadOnly);
        r.qsos = b.scalar(QStringLiteral("SELECT count(*) FROM Listados WHERE NumeroQso IS NOT NULL")).toInt();
        for (const QVariantList &f : b.rows(QStringLiteral("SELECT DISTINCT EstacionBase FROM Listados WHERE NumeroQso IS NOT NULL")))
            r.estaciones << f.value(0).toString();
        return r;
    }
    // The data folder as the first start leaves it, the book EA4ZZ
    // registered, with 300 QSOs added to its log (its tables of several
    // pages): made once, by the first case, and copied into the folder of
    // each case after it. The session is then a new one, as the program's
    // next start makes it.
    void carpetaConLibro()
    {
        static QTemporaryDir copia;
        static QStringList cambiados;   // the files that start left unlike a fresh folder's
        static bool hecha = false;
        if (!hecha) {
            arranca();
            ASSERT_EQ(QFileInfo(sesion.rutas.RutaLibro).fileName(), QStringLiteral("LibroDeEA4ZZ.Mdb"));
            ASSERT_TRUE(ui::avisosMostrados().empty()) << avisosConTitulo().toStdString();
            cierra();
            {
                db::Database b = db::Database::open(sesion.rutas.RutaLibro);
                b.beginTrans();
                mantenimiento::anadeQsos(b, kQsos);
                b.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {kQsos});
                b.execute(
                    QStringLiteral("UPDATE LibroGuardia SET NumeralRecibido = NumeroQso % 50, KmDistancia = NumeroQso * 1.5"));
                b.commitTrans();
            }
            const pruebas::CarpetaDatos nueva;
            for (const QString &f : QDir(datos.ruta()).entryList(QDir::Files))
                if (pruebas::leeFichero(datos.fichero(f)) != pruebas::leeFichero(nueva.fichero(f)))
                    cambiados << f;
            copiaFicheros(datos.ruta(), copia.path(), cambiados);
            hecha = true;
        } else {
            copiaFicheros(copia.path(), datos.ruta(), cambiados);
        }
        sesion = shell::Sesion{};
        sesion.rutas = shell::rutasLibro(datos.ruta(), QStringLiteral("EA4ZZ"));
        sesion.carpetaPrograma = datos.ruta();
    }
    static void copiaFicheros(const QString &de, const QString &a, const QStringList &ficheros)
    {
        for (const QString &f : ficheros) {
            const QString destino = QDir(a).filePath(f);
            QFile::remove(destino);
            ASSERT_TRUE(QFile::copy(QDir(de).filePath(f), destino)) << destino.toStdString();
            QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    void trabajo(const Caso &c, const QString &ruta, QString &hecho);
};

void BarridoDanos::trabajo(const Caso &c, const QString &ruta, QString &hecho)
{
    const shell::Rutas &r = sesion.rutas;
    switch (c.fichero->trabajo) {
    case Trabajo::Libro:
    case Trabajo::Paises:
    case Trabajo::Estaciones: {
        ui::borraAvisos();
        altaEnElLibro();
        db::Database libro = db::Database::open(r.RutaLibro, db::OpenMode::ReadOnly);
        const auto qso =
            libro.rows(QStringLiteral("SELECT Dxcc, Continente, NumeroQso FROM LibroGuardia WHERE Indicativo = 'EA1ABC'"));
        ASSERT_EQ(qso.size(), 1u) << avisosConTitulo().toStdString();
        // The book's own call is the one in use.
        EXPECT_EQ(libro.scalar(QStringLiteral("SELECT count(*) FROM IndicativosPropios WHERE Indicativo = 'EA4ZZ'")).toInt(), 1);
        // The numbers go on from the book's last QSO kept (none of an emptied log).
        const bool sinQsos = c.fichero->trabajo == Trabajo::Libro && c.dano == Dano::Vacio;
        EXPECT_EQ(qso[0][2].toInt(), sinQsos ? 1 : kQsos + 1);
        if (c.fichero->trabajo == Trabajo::Paises) {
            EXPECT_FALSE(qso[0][0].toString().isEmpty());
            EXPECT_EQ(qso[0][1].toString(), QStringLiteral("EU"));
            hecho = QStringLiteral("Alta: QSO %1 guardado, país %2").arg(qso[0][2].toInt()).arg(qso[0][0].toString());
        } else if (c.fichero->trabajo == Trabajo::Estaciones) {
            EXPECT_EQ(db::Database::open(r.estaciones(), db::OpenMode::ReadOnly)
                          .scalar(QStringLiteral("SELECT count(*) FROM Estaciones WHERE Indicativo = 'EA1ABC'"))
                          .toInt(),
                      1);
            hecho = QStringLiteral("Alta: QSO %1 y su ficha guardados").arg(qso[0][2].toInt());
        } else if (c.dano >= Dano::TipoCambiado) {
            // And, after a definition's damage or from an older layout,
            // "Imp. Libro" lists every QSO of the book.
            const int qsos = libro.scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia")).toInt();
            EXPECT_EQ(qsos, sinQsos ? 1 : kQsos + 1);
            const Impreso impreso = imprimeElLibro();
            EXPECT_EQ(impreso.qsos, qsos);
            EXPECT_EQ(impreso.estaciones, QStringList{QStringLiteral("EA4ZZ")});
            hecho = QStringLiteral("Alta: QSO %1 guardado; Imp. Libro: %2 QSOs").arg(qso[0][2].toInt()).arg(impreso.qsos);
        } else {
            hecho = QStringLiteral("Alta: QSO %1 guardado").arg(qso[0][2].toInt());
        }
        break;
    }
    case Trabajo::Diplomas: {
        QString version;
        EXPECT_TRUE(shell::CompruebaVersionDiplomas(r.RutaDiplomas, db::plantillasDir(), version));
        db::Database::open(r.RutaDiplomas).execute(QStringLiteral("INSERT INTO ListaLog (NumeroDiploma, NumeroQso) VALUES (1, 1)"));
        const ownstation::ResultadoRenumeracion n = ownstation::RenumeraLibro(r.RutaLibro, r.RutaDiplomas, 0);
        EXPECT_EQ(n.referencias, 1);
        EXPECT_EQ(n.qsos, kQsos);
        hecho = QStringLiteral("versión al día; renumeración con sus referencias");
        break;
    }
    case Trabajo::Concursos: {
        auto *editor = qobject_cast<contestdefs::FConcursos *>(abreDelMenu("FConcursos"));
        ASSERT_NE(editor, nullptr) << avisosConTitulo().toStdString();
        tecla(Qt::Key_F1);
        const std::pair<int, QString> cajas[] = {{1, QStringLiteral("BARRIDO")}, {2, QStringLiteral("2024")},
                                                 {3, QStringLiteral("ssb")},     {5, QStringLiteral("110524")},
                                                 {6, QStringLiteral("0000")},    {7, QStringLiteral("120524")},
                                                 {8, QStringLiteral("2359")}};
        for (const auto &[i, t] : cajas)
            escribe(editor->caja(i), t);
        ui::borraAvisos();
        tecla(Qt::Key_F12);
        delete ventana.data();
        EXPECT_EQ(db::Database::open(r.RutaConcursos, db::OpenMode::ReadOnly)
                      .scalar(QStringLiteral("SELECT count(*) FROM Concursos WHERE Concurso = 'BARRIDO'"))
                      .toInt(),
                  1)
            << avisosConTitulo().toStdString();
        hecho = QStringLiteral("editor: concurso guardado");
        break;
    }
    case Trabajo::Registro: {
        if (sesion.IndicativoLibro != QStringLiteral("EA4ZZ")) {
            const ownstation::Resultado s = ownstation::SeleccionaLibro(sesion, QStringLiteral("EA4ZZ"));
            EXPECT_TRUE(s.ok) << s.mensaje.texto.toStdString();
            hecho = s.mensaje.texto + QStringLiteral("; ");
        }
        EXPECT_EQ(QFileInfo(shell::LocalizaLibroActual(r.datos).rutas.RutaLibro).fileName(),
                  QStringLiteral("LibroDeEA4ZZ.Mdb"));
        hecho += QStringLiteral("el libro actual es EA4ZZ");
        break;
    }
    case Trabajo::Cat: {
        const std::vector<rig::EquipoCat> equipos = rig::leeEquipos(ruta);
        ASSERT_FALSE(equipos.empty());
        rig::ControlCat control = rig::leeControl(ruta).value_or(rig::ControlCat{});
        control.MarcaActual = equipos.back().Marca;
        control.ModeloActual = equipos.back().Modelo;
        rig::guardaControl(ruta, control);
        ASSERT_TRUE(rig::leeControl(ruta).has_value());
        EXPECT_EQ(rig::leeControl(ruta)->ModeloActual, equipos.back().Modelo);
        EXPECT_TRUE(rig::leeEquipo(ruta, control.MarcaActual, control.ModeloActual).has_value());
        hecho = QStringLiteral("%1 equipos; elegido %2").arg(equipos.size()).arg(control.ModeloActual);
        break;
    }
    case Trabajo::Informes: {
        EXPECT_TRUE(informes::extraeInforme(ruta, QString::fromLatin1(logbook::kInformeLibro)).has_value());
        hecho = QStringLiteral("plantilla %1 cargada").arg(QString::fromLatin1(logbook::kInformeLibro));
        break;
    }
    case Trabajo::Mapas: {
        const QString mapa = db::Database::open(db::plantilla(QStringLiteral("Mapas.Mdb")), db::OpenMode::ReadOnly)
                                 .scalar(QStringLiteral("SELECT Pais FROM Mapas ORDER BY rowid LIMIT 1"))
                                 .toString();
        geo::MapaCargado m;
        QString error;
        EXPECT_TRUE(geo::CargaMapa(ruta, mapa, geo::FicheroMapa(), m, error)) << error.toStdString();
        hecho = QStringLiteral("mapa %1 cargado").arg(mapa);
        break;
    }
    case Trabajo::Municipios: {
        QString nombre = QStringLiteral("ALCALA DE HENARES"), codigo;
        callsigns::ObtieneCodigoMunicipio(ruta, nombre, codigo, QString());
        EXPECT_FALSE(codigo.isEmpty());
        hecho = QStringLiteral("%1: %2").arg(nombre, codigo);
        break;
    }
    case Trabajo::Sonidos: {
        const QString sonido = db::Database::open(db::plantilla(QStringLiteral("AdmClusvar.Mdb")), db::OpenMode::ReadOnly)
                                   .scalar(QStringLiteral("SELECT Sonido FROM Sonidos ORDER BY rowid LIMIT 1"))
                                   .toString();
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("s.wav"));
        qso::ExtraeSonido(ruta, sonido, wav);
        EXPECT_GT(QFileInfo(wav).size(), 44);
        hecho = QStringLiteral("sonido %1 extraído").arg(sonido);
        break;
    }
    }
}

TEST_P(BarridoDanos, ElArranqueLoNombraLaReparacionLoDejaSanoYHaceSuTrabajo)
{
    const Caso &c = GetParam();
    carpetaConLibro();
    if (HasFatalFailure())
        return;

    const QString ruta = c.fichero->ruta(sesion.rutas);
    const QString nombre = QFileInfo(ruta).fileName();
    const shell::FicheroArranque arranque = shell::FicheroArranqueDe(sesion.rutas, ruta);
    const Definicion &d = c.fichero->definicion;
    const Tablas &ti = c.fichero->tablasIndices;
    const QString tabla = QString::fromLatin1(d.tabla);
    const QString texto = QString::fromLatin1(d.texto);
    const bool deDefinicion = c.dano >= Dano::TipoCambiado && c.dano <= Dano::Disparador;
    // The damages of the file's tables and indexes, and of a definition's
    // constraints: every table and index of the template as it defines them
    // afterwards, each table with its rows.
    const bool deEsquema = c.dano >= Dano::CheckAnadido && c.dano <= Dano::IndiceNoUnico && c.dano != Dano::Disparador;
    // A table of the template that the program's steps make when it is
    // missing: an older layout, no damage.
    const bool loHacenLosPasos = c.dano == Dano::TablaQuitada
                                 && arranque.actualizaciones.tablas.contains(QString::fromLatin1(ti.quitada), Qt::CaseInsensitive);
    const bool sinDano = c.dano >= Dano::Vista || loHacenLosPasos;
    // The rows of the table whose definition is damaged, as they were written.
    std::vector<QVariantList> filas;
    QString columnas = QStringLiteral("rowid, *");
    if (deDefinicion || c.dano >= Dano::TablaRenombrada) {
        anadeFilasSiNoHay(ruta, tabla);
        filas = filasDe(ruta, tabla, columnas);
    }
    const std::map<QString, std::vector<QVariantList>> todas = filasDeLasTablas(ruta, arranque.plantilla);
    const QString renombrada = tabla + QStringLiteral("Viejo");
    std::vector<QVariantList> repetida;   // IndiceNoUnico: the row the index made non-unique let in twice
    switch (c.dano) {
    case Dano::Vacio: ASSERT_TRUE(QFile::resize(ruta, 0)); break;
    case Dano::Raiz: danaRaiz(ruta, c.tabla); break;
    case Dano::Columna:
        renombraColumna(ruta, QString::fromLatin1(c.fichero->tablaRenombrada), QString::fromLatin1(c.fichero->columna));
        break;
    case Dano::Reservados: reservados(ruta); break;
    case Dano::TipoCambiado:
        for (const auto &[columna, tipo] : d.tipos)
            pruebas::cambiaTipo(ruta, tabla, QString::fromLatin1(columna), QString::fromLatin1(tipo));
        break;
    case Dano::ColumnaQuitada: pruebas::quitaColumna(ruta, tabla, QString::fromLatin1(d.quitada)); break;
    case Dano::NombresCruzados:
        pruebas::cruzaNombres(ruta, tabla, QString::fromLatin1(d.cruzadas.first), QString::fromLatin1(d.cruzadas.second));
        break;
    case Dano::ColumnaAnadida:
        pruebas::anadeColumna(ruta, tabla, QString::fromLatin1(d.trasLaQue), QStringLiteral("\"Anotacion\" TEXT(20)"));
        break;
    case Dano::CheckAnadido:
        pruebas::anadeAColumna(ruta, tabla, texto, QStringLiteral(" CHECK(%1 <> '14')").arg(db::quoteIdent(texto)));
        break;
    case Dano::ColacionCambiada: pruebas::cambiaColacion(ruta, tabla, texto, QStringLiteral("NOCASE")); break;
    case Dano::DefectoCambiado: pruebas::anadeAColumna(ruta, tabla, texto, QStringLiteral(" DEFAULT 'X'")); break;
    case Dano::Disparador:
        db::Database::open(ruta).execute(
            QStringLiteral("CREATE TRIGGER Borra AFTER INSERT ON %1 BEGIN DELETE FROM %1 WHERE rowid < new.rowid; END")
                .arg(db::quoteIdent(tabla)));
        break;
    case Dano::TablaRenombrada:
        db::Database::open(ruta).execute(
            QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(db::quoteIdent(tabla), db::quoteIdent(renombrada)));
        break;
    case Dano::TablaQuitada:
        db::Database::open(ruta).execute(QStringLiteral("DROP TABLE %1").arg(db::quoteIdent(QString::fromLatin1(ti.quitada))));
        break;
    case Dano::IndiceQuitado:
        db::Database::open(ruta).execute(QStringLiteral("DROP INDEX %1").arg(db::quoteIdent(QString::fromLatin1(ti.indice))));
        break;
    case Dano::IndiceNoUnico: {
        db::Database b = db::Database::open(ruta);
        const QString sql = b.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                     {QString::fromLatin1(ti.indiceUnico)})
                                .toString();
        b.execute(QStringLiteral("DROP INDEX %1").arg(db::quoteIdent(QString::fromLatin1(ti.indiceUnico))));
        b.execute(QString(sql).replace(QRegularExpression(QStringLiteral("^CREATE\\s+UNIQUE\\s+"),
                                                          QRegularExpression::CaseInsensitiveOption),
                                       QStringLiteral("CREATE ")));
        // And a row it then lets in: the first row of its table again.
        const QString t = db::quoteIdent(b.scalar(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE name = ?"),
                                                  {QString::fromLatin1(ti.indiceUnico)})
                                             .toString());
        b.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %1 ORDER BY rowid LIMIT 1").arg(t));
        repetida = b.rows(QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid = last_insert_rowid()").arg(t));
        break;
    }
    case Dano::Vista:
        db::Database::open(ruta).execute(QStringLiteral("CREATE VIEW Vista AS SELECT * FROM %1").arg(db::quoteIdent(tabla)));
        break;
    case Dano::TablaPropia: {
        {
            db::Database b = db::Database::open(ruta);
            b.execute(QStringLiteral("CREATE TABLE \"MisNotas\" (\"Nota\" TEXT(40), \"Fecha\" DATETIME)"));
            b.execute(QStringLiteral("CREATE INDEX \"PorFecha\" ON \"MisNotas\" (\"Fecha\")"));
            for (int i = 1; i <= 5; ++i)
                b.execute(QStringLiteral("INSERT INTO \"MisNotas\" VALUES (?, ?)"), {QStringLiteral("nota %1").arg(i), i});
        }
        // And the rest an operator may add with another SQLite tool: a
        // table kept without rowid, virtual tables, an index that is partial
        // and one over an expression on the program's table.
        pruebas::anadeLoDelOperador(ruta, tabla, texto);
        break;
    }
    case Dano::Anterior: {
        // The columns the older layout keeps are compared.
        pruebas::dejaComoDisposicionAnterior(ruta, arranque.actualizaciones);
        QStringList quedan{QStringLiteral("rowid")};
        for (const db::FieldInfo &f : db::Database::open(ruta, db::OpenMode::ReadOnly).fields(tabla))
            quedan << db::quoteIdent(f.name);
        columnas = quedan.join(QStringLiteral(", "));
        filas = filasDe(ruta, tabla, columnas);
        break;
    }
    }
    if (HasFatalFailure())
        return;
    const QByteArray antes = huellaDe(ruta);
    const QString propio = c.dano == Dano::Vista ? QStringLiteral("Vista") : QStringLiteral("MisNotas");
    const QStringList delOperador = c.dano == Dano::TablaPropia ? pruebas::loDelOperador(ruta) : QStringList();
    const auto propiasIntactas = [&] {
        if (c.dano != Dano::Vista && c.dano != Dano::TablaPropia)
            return;
        if (c.dano == Dano::TablaPropia) {
            EXPECT_EQ(pruebas::diferencias(delOperador, pruebas::loDelOperador(ruta)), "");
        }
        db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(propio)).toInt(),
                  c.dano == Dano::Vista ? b.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db::quoteIdent(tabla))).toInt() : 5);
        if (c.dano == Dano::TablaPropia) {
            EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'PorFecha'")).toInt(), 1);
        }
    };

    QString dicho, reparado;
    if (sinDano) {
        // Sound as it is: the start says nothing, and changes nothing in
        // what the operator made; its steps (and those of the window that
        // does the file's job) bring an older layout up to its template's
        // definition with every row, below.
        ui::borraAvisos();
        arranca();
        EXPECT_TRUE(ui::avisosMostrados().empty()) << avisosConTitulo().toStdString();
        propiasIntactas();
        dicho = c.dano == Dano::Anterior ? QStringLiteral("nada (disposición anterior)")
                : loHacenLosPasos        ? QStringLiteral("nada (la tabla la hacen los pasos del programa)")
                                         : QStringLiteral("nada (lo del operador no cambia lo que lee o guarda el programa)");
        if (c.dano == Dano::Vista || c.dano == Dano::TablaPropia) {
            // The compaction keeps it, with its rows.
            reparado = repara(ruta);
            EXPECT_EQ(reparado, QStringLiteral("El proceso de REPARACION ha finalizado"));
            propiasIntactas();
            EXPECT_EQ(definicionesLeidas(ruta, arranque.plantilla), definicionesLeidas(arranque.plantilla, arranque.plantilla));
            EXPECT_EQ(filasDeLasTablas(ruta, arranque.plantilla), todas);
            cierra();
            reparado = QStringLiteral("compactado; %1 con sus filas").arg(c.dano == Dano::Vista ? QStringLiteral("la vista")
                                                                                                : QStringLiteral("su tabla"));
        } else {
            reparado = c.dano == Dano::Anterior
                           ? QStringLiteral("sin reparar: los pasos del programa la dejan como la plantilla, con sus filas")
                           : QStringLiteral("sin reparar: los pasos del programa hacen la tabla");
        }
    } else {
        // The start names it once, with the way out, and changes nothing in it.
        ui::borraAvisos();
        arranca();
        EXPECT_EQ(huellaDe(ruta), antes) << nombre.toStdString();
        ASSERT_EQ(ui::avisosMostrados().size(), 1u) << avisosConTitulo().toStdString();
        dicho = ui::avisosMostrados().front().texto;
        EXPECT_TRUE(dicho.contains(QStringLiteral("El fichero %1 ").arg(nombre))) << dicho.toStdString();
        EXPECT_TRUE(dicho.endsWith(db::consejoReparacion())) << dicho.toStdString();
        // A definition's damage is told as what it is, never as pages.
        if (deDefinicion || deEsquema) {
            EXPECT_FALSE(dicho.contains(QStringLiteral("páginas"))) << dicho.toStdString();
        }
        if (deEsquema) {
            EXPECT_FALSE(dicho.contains(QStringLiteral("lo que el programa no crea"))) << dicho.toStdString();
        }
        // What each damage of the tables and indexes is called.
        const QString indice = QString::fromLatin1(c.dano == Dano::IndiceQuitado ? ti.indice : ti.indiceUnico);
        QString tablaIndice;
        if (c.dano == Dano::IndiceQuitado || c.dano == Dano::IndiceNoUnico)
            tablaIndice = db::Database::open(arranque.plantilla, db::OpenMode::ReadOnly)
                              .scalar(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE name = ?"), {indice})
                              .toString();
        const QString esperado =
            c.dano == Dano::TablaRenombrada ? QStringLiteral("le falta la tabla %1 (sus columnas están en la tabla %2)").arg(tabla, renombrada)
            : c.dano == Dano::TablaQuitada  ? QStringLiteral("le falta la tabla %1").arg(QString::fromLatin1(ti.quitada))
            : c.dano == Dano::IndiceQuitado ? QStringLiteral("le falta el índice %1 (de la tabla %2)").arg(indice, tablaIndice)
            : c.dano == Dano::IndiceNoUnico
                ? QStringLiteral("su índice %1 (de la tabla %2) no es el del programa (no es único)").arg(indice, tablaIndice)
            : c.dano == Dano::CheckAnadido
                ? QStringLiteral("la definición de su tabla %1 no es la del programa (tiene la restricción CHECK (%2 <> '14'), que "
                                 "la plantilla no tiene)")
                      .arg(tabla, db::quoteIdent(texto))
            : c.dano == Dano::ColacionCambiada
                ? QStringLiteral("la definición de su tabla %1 no es la del programa (la columna %2 se ordena con la colación NOCASE "
                                 "en lugar de JET)")
                      .arg(tabla, texto)
            : c.dano == Dano::DefectoCambiado
                ? QStringLiteral("la definición de su tabla %1 no es la del programa (el valor por defecto de la columna %2 es 'X' "
                                 "en lugar de ninguno)")
                      .arg(tabla, texto)
                : QString();
        EXPECT_TRUE(esperado.isEmpty() || dicho.contains(QStringLiteral("El fichero %1 está dañado: %2").arg(nombre, esperado)))
            << dicho.toStdString();

        // The repair the message points to, from the menu.
        reparado = repara(ruta);
        EXPECT_TRUE(reparado.startsWith(QStringLiteral("El proceso de REPARACION ha finalizado"))) << reparado.toStdString();
        EXPECT_EQ(shell::DanoDeFichero(sesion.rutas, ruta), QString()) << reparado.toStdString();
        if (deDefinicion) {
            // The template's definition, every row with every value in its column.
            db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
            EXPECT_TRUE(db::definicionesDistintas(b, arranque.plantilla).empty());
            EXPECT_TRUE(db::objetosAjenos(b, arranque.plantilla, arranque.actualizaciones).empty());
            EXPECT_FALSE(reparado.contains(QStringLiteral("se han perdido"))) << reparado.toStdString();
            EXPECT_EQ(filasDe(ruta, tabla, columnas), filas) << reparado.toStdString();
        }
        if (deEsquema) {
            // Every table and index as the template defines it, every row
            // written before the damage in its table.
            EXPECT_EQ(definicionesLeidas(ruta, arranque.plantilla), definicionesLeidas(arranque.plantilla, arranque.plantilla))
                << reparado.toStdString();
            const QString quitada = c.dano == Dano::TablaQuitada ? QString::fromLatin1(ti.quitada) : QString();
            const auto ahora = filasDeLasTablas(ruta, arranque.plantilla);
            const auto deLaPlantilla = filasDeLasTablas(arranque.plantilla, arranque.plantilla);
            const bool vaciado = reparado.contains(QStringLiteral("estaba vacío o no era una base de datos"));
            for (const auto &[t, f] : todas) {
                SCOPED_TRACE(t.toStdString());
                ASSERT_TRUE(ahora.count(t));
                if (t == quitada) {
                    // The rows its template ships; a counter's one row made again.
                    EXPECT_EQ(ahora.at(t).size(), deLaPlantilla.at(t).size());
                    if (!vaciado) {
                        EXPECT_TRUE(reparado.contains(QStringLiteral("Al fichero le faltaban estas tablas de su plantilla")))
                            << reparado.toStdString();
                    }
                    continue;
                }
                EXPECT_EQ(ahora.at(t), f);
                // Read and written, one count each, in the closing message;
                // the row the unique index refuses, kept beside its table.
                const mantenimiento::LineaTabla l = mantenimiento::lineaDe(reparado, t);
                const bool conRepetida = !repetida.empty() && t == tablaIndice;
                EXPECT_EQ(l.leidas, qint64(f.size()) + (conRepetida ? 1 : 0));
                EXPECT_EQ(l.conservadas, qint64(f.size()));
                EXPECT_EQ(l.apartadas, conRepetida ? 1 : 0);
                EXPECT_EQ(l.de, t == tabla && c.dano == Dano::TablaRenombrada ? renombrada : QString());
                if (conRepetida) {
                    const QString aparte = t + QStringLiteral("Rechazadas");
                    EXPECT_EQ(l.aparte, aparte);
                    EXPECT_EQ(filasDe(ruta, aparte, QStringLiteral("rowid, *")), repetida);
                    EXPECT_TRUE(reparado.contains(QStringLiteral("en tablas aparte del mismo fichero, que el programa no lee:\n%1: 1 filas de "
                                                                 "la tabla %2")
                                                      .arg(aparte, t)))
                        << reparado.toStdString();
                }
            }
            EXPECT_TRUE(reparado.contains(QStringLiteral("no se ha perdido ninguna fila")) || vaciado) << reparado.toStdString();
            EXPECT_FALSE(db::Database::open(ruta, db::OpenMode::ReadOnly).hasTable(renombrada));
        }
        cierra();

        // The start after it finds nothing to say.
        ui::borraAvisos();
        arranca();
        EXPECT_TRUE(ui::avisosMostrados().empty()) << avisosConTitulo().toStdString();
    }

    QString hecho;
    trabajo(c, ruta, hecho);
    if (c.dano == Dano::Anterior) {
        db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
        for (const db::DefinicionDistinta &x : db::definicionesDistintas(b, arranque.plantilla))
            ADD_FAILURE() << qPrintable(x.tabla) << ": " << qPrintable(x.detalle);
        b.close();
        const std::vector<QVariantList> ahora = filasDe(ruta, tabla, columnas);
        // The job may add a row of its own after them.
        EXPECT_EQ(std::vector<QVariantList>(ahora.begin(), ahora.begin() + qMin(ahora.size(), filas.size())), filas);
    }
    propiasIntactas();
    const QString resumen = reparado.section(QStringLiteral("\n\n"), sinDano ? 0 : 1)
                                .replace(QStringLiteral("\n"), QStringLiteral(" / "));
    const QString dichoArranque = dicho.section(QStringLiteral("\n\n"), 0, 0);
    std::printf("[ barrido  ] %s | %s | %s | %s | %s\n", qPrintable(nombre), c.nombre().c_str(), qPrintable(dichoArranque),
                qPrintable(resumen.isEmpty() ? QStringLiteral("finalizado") : resumen), qPrintable(hecho));
}

// The tables other parts of the program make in a book's files when they
// first need them (the keyer's voice calls in the log, the CW settings in
// the contests file) are the program's: the start's check calls a file
// that holds them sound.
TEST(TablasDelPrograma, LasQueHacenOtrasPartesNoSonAjenas)
{
    pruebas::CarpetaDatos datos;
    const shell::Rutas rutas = shell::rutasLibro(datos.ruta(), QStringLiteral("EA4ZZ"));
    const QString libro = datos.copiaPlantilla("KzLXX01", QFileInfo(rutas.RutaLibro).fileName());
    const QString concursos = datos.copiaPlantilla("KzCXX04", QFileInfo(rutas.RutaConcursos).fileName());
    {
        db::Database b = db::Database::open(libro);
        keying::CrearTablaMemoriasCqN(b);
    }
    {
        db::Database b = db::Database::open(concursos);
        keying::CrearTablaMemoriasCw(b);
        keying::AmpliaConfiguracionCw(b, 1);
    }
    for (const QString &f : {libro, concursos}) {
        SCOPED_TRACE(QFileInfo(f).fileName().toStdString());
        EXPECT_EQ(shell::DanoDeFichero(rutas, f), QString());
    }
}

using VentanasSobreFicheroDanado = BarridoDanos;

// Every window that opens a database, on a file the start found damaged
// (noted as the start notes it): the window says so as it opens, once, in
// the one wording of a damaged file (naming the file and the repair), does
// not open, and nothing is written into the file. The menu's windows as the
// menu opens them; the rig settings from the rig panel's opener, the maps
// and the municipalities picker from theirs.
TEST_F(VentanasSobreFicheroDanado, CadaVentanaLoDiceAlAbrirseYNoSeAbre)
{
    arranca();
    cierra();
    // The window `clase` of module `modulo` as the menu opens it: whether it
    // was then on the screen (modal or not).
    const auto delMenu = [this](const char *modulo, const char *parametro, const char *clase) {
        return [this, modulo, parametro, clase] {
            bool vista = false;
            const auto [grupo, indice] = opcion(QString::fromLatin1(modulo), QString::fromLatin1(parametro));
            QTimer vigia;
            vigia.setInterval(10);
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                if (QWidget *m = QApplication::activeModalWidget(); m && m->inherits(clase)) {
                    vista = true;
                    m->close();
                }
            });
            vigia.start();
            menu->procesaMenu(grupo, indice);
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->inherits(clase) && w->isVisible() && !w->testAttribute(Qt::WA_DontShowOnScreen)) {
                    vista = true;
                    delete w;
                }
            return vista;
        };
    };
    // The same for a module of the menu's design panel, as the panel opens it.
    const auto delPanel = [this](const char *modulo) {
        return [this, modulo] {
            QWidget *w = abreModulo(QString::fromLatin1(modulo));
            const bool vista = w != nullptr;
            delete w;
            return vista;
        };
    };
    const struct {
        const char *que;
        QString (*ruta)(const shell::Rutas &);
        std::function<bool()> abre;   // whether the window came on the screen
    } sitios[] = {
        {"el Libro de Guardia", rLibro, delMenu("FLibroG", "", "logbook::FLibroG")},
        {"las ruedas", rLibro, delMenu("FQsos", "", "nets::FQsos")},
        {"la Estación Base", rLibro, delMenu("FBase", "", "ownstation::FBase")},
        {"la renumeración", rLibro, delMenu("RepRnum", "RENUMERAR", "ownstation::RepRnum")},
        {"las etiquetas QSL", rLibro, delMenu("imetiqsl", "QSL", "etiquetas::imetiqsl")},
        {"la tarjeta QSL del usuario", rLibro, delPanel("FQslUser")},
        {"el diseñador de etiquetas QSL", rLibro, delPanel("Etiqueta")},
        {"la impresión del dibujo de la QSL", rLibro, delMenu("QslBmp", "", "qsl::QslBmp")},
        {"la importación de dBase", rLibro, delMenu("SelBases", "4", "imports::SelBases")},
        {"la importación de una versión anterior", rLibro, delMenu("ImporLog", "", "imports::ImporLog")},
        {"el editor de concursos", rConcursos, delMenu("FConcursos", "", "contestdefs::FConcursos")},
        {"la guía de estaciones", rEstaciones, delMenu("FEstaciones", "", "stations::FEstaciones")},
        {"los países", rPaises, delMenu("FPaises", "", "geo::FPaises")},
        {"las estadísticas", rPaises, delMenu("ActEstad", "", "ownstation::ActEstad")},
        {"la configuración del CAT", rCat,
         [this] {
             rig::MotorCat cat(shell::sesionCat(sesion), [](int) { return std::unique_ptr<serie::Puerto>(); });
             bool vista = false;
             compuesto::conModal<rig::ConectarCat>(
                 qApp, [&] { rig::AbreConectarCat(cat, rig::SondeoPuertos{sesion.rutas.datos, false, 0, {}}, nullptr); },
                 [&](rig::ConectarCat *d) {
                     vista = true;
                     d->cancelar()->click();
                 });
             return vista;
         }},
        {"los mapas", rMapas,
         [this] {
             geo::EntradasMapa e;
             e.MapaMiIndicativo = QStringLiteral("EA4ZZ");
             QWidget *m = geo::abreGeoMapas(sesion, e, QStringLiteral("FLibroG"), nullptr, {});
             const bool vista = m != nullptr;
             delete m;
             return vista;
         }},
        {"la lista de municipios", rMunicipios,
         [this] {
             bool vista = false;
             compuesto::conModal<geo::FListMun>(
                 qApp, [&] { geo::eligeMunicipio(nullptr, sesion.rutas.municipios(), QStringLiteral("MADRID"), true); },
                 [&](geo::FListMun *d) {
                     vista = true;
                     d->reject();
                 });
             return vista;
         }},
    };
    for (const auto &s : sitios) {
        SCOPED_TRACE(s.que);
        arranca();
        const QString ruta = s.ruta(sesion.rutas);
        const QString nombre = QFileInfo(ruta).fileName();
        // What the start notes of a file it finds damaged.
        const QString dano = QStringLiteral("está dañado: no se pueden leer todas sus páginas");
        db::anotaDanado(ruta, dano);
        const QByteArray antes = pruebas::leeFichero(ruta);
        ui::borraAvisos();
        EXPECT_FALSE(s.abre());
        EXPECT_EQ(pruebas::leeFichero(ruta), antes);
        // Once, after any question the option asks before the window.
        QStringList danos;
        for (const ui::Aviso &a : ui::avisosMostrados())
            if (a.texto.contains(QStringLiteral("El fichero ")))
                danos << a.texto;
        EXPECT_EQ(danos.size(), 1) << avisosConTitulo().toStdString();
        const QString dicho = danos.value(0);
        std::printf("[ ventana  ] %s: %s\n", s.que, qPrintable(QString(dicho).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        EXPECT_TRUE(dicho.contains(QStringLiteral("El fichero %1 %2").arg(nombre, dano))) << dicho.toStdString();
        EXPECT_TRUE(db::terminaConConsejo(dicho)) << dicho.toStdString();
        db::quitaDanado(ruta);
        cierra();
    }
}

using SesionTrasReparar = BarridoDanos;

// A file of the session repaired while the program runs, without the book
// being selected again: the session reads it again when the repair's window
// closes. The book's call is in the log book window ("Libro de EA4ZZ") and
// on every line of the printed log ("Estación:"); a repaired register names
// the current book again.
TEST_F(SesionTrasReparar, LaSesionLeeDeNuevoElFicheroReparado)
{
    const struct {
        const char *que;
        QString (*ruta)(const shell::Rutas &);
        const char *tabla;   // whose first page is zeroed
    } casos[] = {
        {"el libro", rLibro, "Banda"},
        {"el registro de libros", rRegistro, "LibrosGuardia"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        arranca();
        ASSERT_EQ(sesion.IndicativoLibro, QStringLiteral("EA4ZZ"));
        cierra();
        {
            db::Database b = db::Database::open(sesion.rutas.RutaLibro);
            b.execute(QStringLiteral("DELETE FROM LibroGuardia"));
            mantenimiento::anadeQsos(b, 12);
            b.execute(QStringLiteral("UPDATE Control SET UltimoQso = 12"));
        }
        const QString ruta = c.ruta(sesion.rutas);
        danaRaiz(ruta, QString::fromLatin1(c.tabla));
        if (HasFatalFailure())
            return;
        ui::borraAvisos();
        arranca();
        // The session could not read its book from the damaged file.
        EXPECT_NE(sesion.IndicativoLibro, QStringLiteral("EA4ZZ"));
        repara(ruta);
        EXPECT_EQ(sesion.IndicativoLibro, QStringLiteral("EA4ZZ"));
        EXPECT_EQ(QFileInfo(sesion.rutas.RutaLibro).fileName(), QStringLiteral("LibroDeEA4ZZ.Mdb"));
        auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu("FLibroG"));
        ASSERT_NE(libro, nullptr) << avisosConTitulo().toStdString();
        EXPECT_EQ(libro->controles().frameBase->title(), QStringLiteral("Libro de EA4ZZ"));
        delete ventana.data();
        const Impreso impreso = imprimeElLibro();
        EXPECT_EQ(impreso.qsos, 12);
        EXPECT_EQ(impreso.estaciones, QStringList{QStringLiteral("EA4ZZ")});
        cierra();
    }
}

INSTANTIATE_TEST_SUITE_P(Ficheros, BarridoDanos, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso> &i) { return i.param.nombre(); });

// The first 8 bytes of the first page of `tabla` of `ruta` overwritten: the
// file opens, every read of the table fails.
void garabateaRaiz(const QString &ruta, const QString &tabla) { danaRaiz(ruta, tabla, QByteArray(8, '\xAB')); }

using MensajesDanados = BarridoDanos;

// Each place that meets a damaged database, whether the start found it so
// or it was damaged after, tells it in the one wording: the file named, the
// way to the repair. The windows from the menu (the log book, the contest
// editor, the stations guide) and the readers under the rig settings and
// the printed listings.
TEST_F(MensajesDanados, CadaSitioNombraElFicheroYLaReparacion)
{
    arranca();
    cierra();
    // A guide with cards, that a query reads.
    {
        db::Database e = db::Database::open(sesion.rutas.estaciones());
        for (const char *c : {"EA1AAA", "EA2BBB", "EA3CCC"})
            e.execute(QStringLiteral("INSERT INTO Estaciones (Indicativo) VALUES (?)"), {QString::fromLatin1(c)});
    }
    const struct {
        const char *que;
        QString (*ruta)(const shell::Rutas &);
        std::function<void(const QString &)> dana;
        bool antesDelArranque;
        std::function<QStringList()> hace;   // the messages it gives beside the boxes shown
    } sitios[] = {
        {"el Libro de Guardia abierto en un libro dañado", rLibro, [](const QString &f) { garabateaRaiz(f, QStringLiteral("Control")); }, true,
         [this] {
             const auto [grupo, indice] = opcion(QStringLiteral("FLibroG"));
             menu->procesaMenu(grupo, indice);
             delete compuesto::ventanaVisible<logbook::FLibroG>();
             return QStringList();
         }},
        {"el Libro de Guardia abierto en un libro de bytes reservados cambiados", rLibro, reservados, true,
         [this] {
             const auto [grupo, indice] = opcion(QStringLiteral("FLibroG"));
             menu->procesaMenu(grupo, indice);
             // The window refuses the damaged book; were it open, its Alta would store nothing there.
             auto *libro = compuesto::ventanaVisible<logbook::FLibroG>();
             if (libro) {
                 activa(libro);
                 tecla(Qt::Key_F1);
                 teclea(QStringLiteral("EA1ABC"));
                 tecla(Qt::Key_Return);
                 tecla(Qt::Key_F12);
             }
             delete libro;
             return QStringList();
         }},
        {"el Libro de Guardia con su libro dañado después", rLibro, [](const QString &f) { garabateaRaiz(f, QStringLiteral("Banda")); }, false,
         [this] {
             delete abreDelMenu(QStringLiteral("FLibroG"));
             return QStringList();
         }},
        {"el editor de concursos", rConcursos, [](const QString &f) { garabateaRaiz(f, QStringLiteral("Concursos")); }, false,
         [this] {
             delete abreDelMenu(QStringLiteral("FConcursos"));
             return QStringList();
         }},
        {"una consulta de la guía de estaciones", rEstaciones, [](const QString &f) { garabateaRaiz(f, QStringLiteral("Estaciones")); }, false,
         [this] {
             if (auto *w = qobject_cast<stations::FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")))) {
                 tecla(Qt::Key_F2);
                 w->text2(0)->setText(QStringLiteral("EA1AAA"));
                 tecla(Qt::Key_F12);
             }
             delete ventana.data();
             return QStringList();
         }},
        {"los equipos de la configuración del CAT", rCat, [](const QString &f) { garabateaRaiz(f, QStringLiteral("Equipos")); }, false,
         [this] {
             try {
                 rig::leeEquipos(sesion.rutas.cat());
             } catch (const db::Error &e) {
                 return QStringList{e.message()};
             }
             return QStringList();
         }},
        {"el almacén de informes", rInformes, [](const QString &f) { garabateaRaiz(f, QStringLiteral("Report")); }, false,
         [this] {
             try {
                 informes::extraeInforme(sesion.rutas.informes(), QString::fromLatin1(logbook::kInformeLibro));
             } catch (const informes::ErrorInforme &e) {
                 return QStringList{e.mensaje()};
             }
             return QStringList();
         }},
    };
    for (const auto &s : sitios) {
        SCOPED_TRACE(s.que);
        const QString ruta = s.ruta(sesion.rutas);
        const QByteArray sano = pruebas::leeFichero(ruta);
        if (s.antesDelArranque)
            s.dana(ruta);
        arranca();
        if (!s.antesDelArranque)
            s.dana(ruta);
        const QByteArray danado = pruebas::leeFichero(ruta);
        ui::borraAvisos();
        QStringList dichos = s.hace();
        // What the start found damaged, nothing writes into.
        if (s.antesDelArranque) {
            EXPECT_EQ(pruebas::leeFichero(ruta), danado);
        }
        for (const ui::Aviso &a : ui::avisosMostrados())
            dichos << a.texto;
        EXPECT_FALSE(dichos.isEmpty());
        for (const QString &d : dichos) {
            std::printf("[ mensaje  ] %s: %s\n", s.que, qPrintable(QString(d).replace(QLatin1Char('\n'), QLatin1Char(' '))));
            EXPECT_TRUE(d.contains(QStringLiteral("El fichero %1 está dañado").arg(QFileInfo(ruta).fileName()))) << d.toStdString();
            EXPECT_TRUE(db::terminaConConsejo(d)) << d.toStdString();
        }
        cierra();
        pruebas::escribeFichero(ruta, sano);
    }
}

} // namespace
