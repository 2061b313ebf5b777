// Award reference lists upkeep.

#include "qso/tests/EntornoQso.h"

#include "qso/Diplomas.h"

#include <gtest/gtest.h>

using namespace qso;
using pruebasqso::EntornoQso;

namespace {

int cuenta(db::Database &d, const QString &sql, const QVariantList &p = {})
{
    return d.scalar(sql, p).toInt();
}

} // namespace

TEST(CompruebaQsoEnDiploma, AvisaSoloSiUnaListaUsaElQso)
{
    EntornoQso e;
    db::Database &d = e.contexto->diplomas();
    d.execute(QStringLiteral("INSERT INTO ListaLog (NumeroDiploma, NumeroQso) VALUES (1, 10), (2, 10), (1, 11)"));

    EXPECT_FALSE(CompruebaQsoEnDiploma(d, 12, true, e.avisos).has_value());
    EXPECT_TRUE(e.avisos.avisos.empty());

    e.avisos.respuestas = {ui::Respuesta::No};
    EXPECT_EQ(CompruebaQsoEnDiploma(d, 10, true, e.avisos), std::optional<bool>(true));
    EXPECT_EQ(cuenta(d, QStringLiteral("SELECT count(*) FROM ListaLog WHERE NumeroQso = 10")), 2);
    const ui::Aviso &a = e.avisos.avisos.at(0);
    EXPECT_EQ(a.titulo, QStringLiteral("¡ Advertencia !"));
    EXPECT_EQ(a.icono, ui::Icono::Error);
    EXPECT_EQ(a.botones, ui::Botones::SiNo);
    EXPECT_EQ(a.defecto, ui::Respuesta::Si);
    EXPECT_EQ(a.texto, QStringLiteral(
        ".- Este QSO está incluido en una Lista de Diploma o en un Endoso.\n\n"
        ".- Su borrado implica que la lista o endoso quede imcompleta.\r\n\r\n"
        ".- Por lo tanto es aconsejable revisar las listas o endosos afectados y completarlas manualmente con un QSO "
        "válido\r\n\r\n.-  ¿De verdad quiere BORRAR este QSO?."));

    // The default answer (Enter) is yes: both list rows of the QSO go.
    EXPECT_EQ(CompruebaQsoEnDiploma(d, 10, true, e.avisos), std::optional<bool>(false));
    EXPECT_EQ(cuenta(d, QStringLiteral("SELECT count(*) FROM ListaLog WHERE NumeroQso = 10")), 0);
    EXPECT_EQ(cuenta(d, QStringLiteral("SELECT count(*) FROM ListaLog")), 1);

    e.avisos.borra();
    EXPECT_EQ(CompruebaQsoEnDiploma(d, 11, false, e.avisos), std::optional<bool>(false));
    EXPECT_EQ(cuenta(d, QStringLiteral("SELECT count(*) FROM ListaLog")), 1);   // modifying deletes nothing
    EXPECT_EQ(e.avisos.avisos.at(0).texto, QStringLiteral(
        ".- Este QSO está incluido en una Lista de Diploma o en un Endoso.\n\n"
        ".- Su modificación implica que el QSO modificado pueda no cumplir con las Bases del Diploma.\r\n\r\n"
        "  ¿De verdad quiere modificar este QSO?."));
}

TEST(ReferenciasDiploma, AltaYModificacion)
{
    EntornoQso e;
    db::Database &d = e.contexto->diplomas();
    db::Database &l = *e.contexto->baseLibro;
    const QString larga(80, QLatin1Char('N'));

    AltaReferenciaDiploma(d, QStringLiteral("DME-28079"), larga, 7);
    AltaReferenciaDiploma(d, QStringLiteral("SINGUION"), QStringLiteral("X"), 7);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Entidad FROM RefValidas WHERE Referencia = '28079'")).toString(),
              larga.left(60));
    EXPECT_EQ(cuenta(d, QStringLiteral("SELECT count(*) FROM RefValidas WHERE Referencia = 'SINGUION'")), 1);

    const QString ins = QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, LiteralRecibido, Notas) VALUES (?, ?, ?)");
    l.execute(ins, {1, "DME-O'D", "viejo"});
    l.execute(ins, {2, "DME-O'D", "viejo"});
    l.execute(ins, {3, "DME-OD", "otro"});
    AltaReferenciaDiploma(d, QStringLiteral("DME-O'D"), QStringLiteral("viejo"), 7);

    int n = -7;
    ModificaReferenciaDiploma(d, l, QStringLiteral("DME-O'D"), larga, n);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Entidad FROM RefValidas WHERE Referencia = ?"), {"O'D"}).toString(),
              larga.left(60));
    EXPECT_EQ(cuenta(l, QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE Notas = ?"), {larga}), 2);
    EXPECT_EQ(l.scalar(QStringLiteral("SELECT Notas FROM LibroGuardia WHERE NumeroQso = 3")).toString(),
              QStringLiteral("otro"));

    n = 7;
    ModificaReferenciaDiploma(d, l, QStringLiteral("   "), QStringLiteral("nada"), n);
    EXPECT_EQ(cuenta(l, QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE Notas = 'nada'")), 0);
}
