#pragma once
// "Configuración avanzada": the multiplier lists of the contest shown in the
// contest editor (valid and excluded provinces and districts, excluded
// countries, prefixes and CQ zones) and its suffix format, edited on copies
// of the editor's lists and handed back only on "Aceptar  y Salir".

#include "contestlists/ListasConcurso.h"
#include "contestlists/RejillaListas.h"

#include <array>

class QCheckBox;
class QGroupBox;

namespace db { class Database; }

namespace contestlists {

// Which panels the contest's options allow (provinces, districts, countries,
// prefixes, CQ zones) and whether the suffix format applies.
struct PanelesPermitidos {
    std::array<bool, 5> panel{};
    bool subfijo = false;
};

class ListProv : public RejillaListas {
    Q_OBJECT
public:
    enum PanelLista { Provincias, Distritos, Paises, Prefijos, ZonasCq, kPaneles };
    enum Formato { PrimerNumero, PrimeraLetra, SegundaLetra, TerceraLetra, UltimaLetra };

    ListProv(ListasConcurso &editor, std::array<bool, 5> &formatoSubfijo, PanelesPermitidos permitidos,
             bool soloConsulta, db::Database *concursos, QWidget *parent = nullptr);

    QPushButton *insertarProv() const { return insertarProv_; }
    QPushButton *insertarDist() const { return insertarDist_; }
    QPushButton *confSubfijos() const { return confSubfijos_; }
    QGroupBox *formatoSubfijo() const { return formato_; }
    QCheckBox *casilla(Formato f) const { return casillas_[size_t(f)]; }
    const ListasConcurso &copia() const { return listas_; }
    bool panelAbierto() const { return abierto_; }

protected:
    QStringList valoresNuevos() const override { return {}; }
    bool verificaFila() override;
    QString textoInformacion(int opcion) const override;
    void copiaEntrada() override;
    void copiaSalida() override;
    void ActivaBotonEntrada(bool activa) override;
    bool teclasRejilla() const override { return abierto_; }
    void trasBotones() override;
    void trasAbrir(int panel) override;
    void trasFinalizar(int panel) override;

private:
    void siembra(int panel);

    ListasConcurso &editor_;
    std::array<bool, 5> &formatoEditor_;
    PanelesPermitidos permitidos_;
    ListasConcurso listas_;
    bool abierto_ = false;
    QPushButton *insertarProv_ = nullptr;
    QPushButton *insertarDist_ = nullptr;
    QPushButton *confSubfijos_ = nullptr;
    QGroupBox *formato_ = nullptr;
    std::array<QCheckBox *, 5> casillas_{};
};

} // namespace contestlists
