#include "contestdefs/AlmacenConcursos.h"

#include "contestlists/TablasListas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "qso/Avisador.h"
#include "qso/SiguienteQso.h"

namespace contestdefs {

namespace {

const QString kConcursos = QStringLiteral("Concursos");

// Runs `trabajo` inside a transaction of each database given; any failure
// undoes all of them.
template <typename F>
void enTransaccion(std::initializer_list<db::Database *> bases, F trabajo)
{
    for (db::Database *b : bases)
        b->beginTrans();
    try {
        trabajo();
        for (db::Database *b : bases)
            b->commitTrans();
    } catch (...) {
        for (db::Database *b : bases)
            if (b->inTransaction())
                b->rollback();
        throw;
    }
}

void escribeControl(db::Database &b, qint64 ultimo, qint64 activo)
{
    db::Recordset rs = b.openTable(QStringLiteral("ControlConcursos"));
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    rs.setValue(QStringLiteral("UltimoConcurso"), ultimo);
    rs.setValue(QStringLiteral("ConcursoActivo"), activo);
    rs.update();
}

} // namespace

ControlConcursos LeeControl(db::Database &b)
{
    ControlConcursos c;
    db::Recordset rs = b.openTable(QStringLiteral("ControlConcursos"));
    if (!rs.eof()) {
        rs.moveLast();
        c.UltimoConcurso = rs.value(QStringLiteral("UltimoConcurso")).toLongLong();
        c.ConcursoActivo = rs.value(QStringLiteral("ConcursoActivo")).toLongLong();
    }
    return c;
}

qint64 UltimoConcursoDado(db::Database &b)
{
    db::Recordset rs = b.openTable(QStringLiteral("ControlConcursos"));
    if (rs.eof())
        throw qso::FaltaFilaDeControl(QStringLiteral("ControlConcursos"), b.path(), QStringLiteral("de concurso"));
    rs.moveLast();
    return rs.value(QStringLiteral("UltimoConcurso")).toLongLong();
}

void FijaConcursoActivo(db::Database &b, qint64 numero)
{
    db::Recordset rs = b.openTable(QStringLiteral("ControlConcursos"));
    if (rs.eof())
        return;
    rs.moveLast();
    rs.edit();
    rs.setValue(QStringLiteral("ConcursoActivo"), numero);
    rs.update();
}

std::vector<EntradaConcurso> ListaConcursos(db::Database &b)
{
    std::vector<EntradaConcurso> l;
    db::Recordset rs = b.openTable(kConcursos);
    for (; !rs.eof(); rs.moveNext())
        l.push_back({rs.value(pNumeroOrden).toLongLong(), rs.text(QStringLiteral("Concurso")),
                     rs.text(QStringLiteral("Edicion"))});
    return l;
}

std::optional<Concurso> BuscaConcurso(db::Database &b, qint64 numero)
{
    db::Recordset rs = b.openDynaset(kConcursos, QStringLiteral("NumeroOrden = ?"), {numero});
    if (rs.eof())
        return std::nullopt;
    return LeeConcurso(rs);
}

bool ExisteConcursoEdicion(db::Database &b, const QString &nombre, const QString &edicion, qint64 salvo)
{
    return !db::isNull(b.scalar(QStringLiteral("SELECT 1 FROM Concursos WHERE Concurso = ? AND Edicion = ? "
                                               "AND (NumeroOrden IS NULL OR NumeroOrden <> ?)"),
                                {nombre, edicion, salvo}));
}

bool ExisteEdicionPosterior(db::Database &b, const QString &nombre, const QString &edicion)
{
    return !db::isNull(
        b.scalar(QStringLiteral("SELECT 1 FROM Concursos WHERE Concurso = ? AND Edicion > ?"), {nombre, edicion}));
}

bool HayQsosConcurso(db::Database &libro, const QString &nombre, const QString &edicion)
{
    return !db::isNull(libro.scalar(QStringLiteral("SELECT 1 FROM LibroGuardia WHERE Concurso = ? AND Edicion = ?"),
                                    {nombre, edicion}));
}

void AltaConcurso(db::Database &b, const Concurso &c, const contestlists::OpcionesListas &opciones,
                  contestlists::ListasConcurso &listas, std::optional<qint64> deConcurso)
{
    contestlists::ListasConcurso trabajo = listas;
    enTransaccion({&b}, [&] {
        db::Recordset rs = b.openTable(kConcursos);
        rs.addNew();
        EscribeConcurso(rs, c);
        rs.update();
        contestlists::GrabaListas(b, c.numero(), opciones, trabajo);
        if (deConcurso)
            contestlists::CopiaAjustesConcurso(b, *deConcurso, c.numero());
        const ControlConcursos control = LeeControl(b);
        escribeControl(b, std::max(control.UltimoConcurso, c.numero()), c.numero());
    });
    listas = trabajo;
}

void ModificaConcurso(db::Database &b, db::Database &libro, const Concurso &anterior, const Concurso &nuevo,
                      bool conNumeral, const contestlists::OpcionesListas &opciones,
                      contestlists::ListasConcurso &listas)
{
    contestlists::ListasConcurso trabajo = listas;
    const bool mueveQsos = nuevo[pConcurso] != anterior[pConcurso] || nuevo[pEdicion] != anterior[pEdicion];
    enTransaccion({&b, &libro}, [&] {
        if (mueveQsos)
            libro.execute(QStringLiteral("UPDATE LibroGuardia SET Concurso = ?, Edicion = ? "
                                         "WHERE Concurso = ? AND Edicion = ?"),
                          {nuevo[pConcurso], nuevo[pEdicion], anterior[pConcurso], anterior[pEdicion]});
        db::Recordset rs = b.openDynaset(kConcursos, QStringLiteral("NumeroOrden = ?"), {anterior.numero()});
        if (rs.eof())
            throw db::Error(db::Error::NoCurrentRecord,
                            QStringLiteral("El concurso %1 ya no está en la base de concursos").arg(anterior.numero()));
        Concurso escrito = nuevo;
        if (!conNumeral)
            escrito[pNumeral] = rs.text(QStringLiteral("Numeral"));
        rs.edit();
        EscribeConcurso(rs, escrito);
        rs.update();
        contestlists::ActualizaListas(b, anterior.numero(), opciones, trabajo);
    });
    listas = trabajo;
}

void BorraConcurso(db::Database &b, qint64 numero)
{
    enTransaccion({&b}, [&] {
        b.execute(QStringLiteral("DELETE FROM Concursos WHERE NumeroOrden = ?"), {numero});
        contestlists::BorraListasConcurso(b, numero);
        FijaConcursoActivo(b, 0);
    });
}

bool VerificaExclusiones(db::Database &b, qint64 numero, const std::array<bool, kOpciones> &opciones,
                         qso::Avisador &avisos)
{
    struct Exclusion {
        Opcion opcion;
        const char *consulta;
        const char *titulo;
    };
    static const Exclusion kExclusiones[] = {
        {Opcion::ExcluirProv, "SELECT 1 FROM ListaProv WHERE NumeroOrden = ? AND ProvExcluida <> 0",
         "ERROR EXCLUSIÓN DE PROVINCIAS"},
        {Opcion::ExcluirDistrito, "SELECT 1 FROM ListaDistritos WHERE NumeroOrden = ? AND DistritoExcluido <> 0",
         "ERROR EXCLUSIÓN DE DISTRITOS"},
        {Opcion::ExcluirPais, "SELECT 1 FROM ListaPaises WHERE NumeroOrden = ?", "ERROR EXCLUSIÓN DE PAISES"},
        {Opcion::ExcluirCq, "SELECT 1 FROM ListaCq WHERE NumeroOrden = ?", "ERROR EXCLUSIÓN DE ZONAS CQ"},
        {Opcion::ExcluirPrefijo, "SELECT 1 FROM ListaPrefijos WHERE NumeroOrden = ?", "ERROR EXCLUSIÓN DE PREFIJOS"},
    };
    for (const Exclusion &e : kExclusiones) {
        if (!opciones.at(size_t(e.opcion)))
            continue;
        if (!db::isNull(b.scalar(QString::fromLatin1(e.consulta), {numero})))
            continue;
        avisos.mensaje(QStringLiteral(".- Se ha activado 'Excluir alguno' y no hay configurada ninguna exclusión.\n\n"
                                      ".- Pulse 'MODIFICA' o <F3> y después el botón 'Configuración Avanzada' del panel "
                                      "de multiplicadores y configure alguna exclusión"),
                       QString::fromUtf8(e.titulo), ui::Icono::Error);
        return false;
    }
    return true;
}

} // namespace contestdefs
