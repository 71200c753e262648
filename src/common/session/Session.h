#pragma once
#include "common/domain/CodigosDominio.h"
#include "common/money/Dinheiro.h"
#include "platform/db/Dialect.h"

#include <QDate>
#include <QString>

namespace tarvelune {

class Database;

// The values of the configuration file, kept for the whole run.
struct ConfigValues {
    QString caminhoRede;   // CAMINHO_REDE: folder of the database file
    QString tipoAcesso;    // TIPO_ACESSO: the dialect's name
    QString servidor;      // SERVIDOR: server host, optionally host:port
    QString usuario;       // USUARIO
    QString senha;         // SENHA
    QString nomeBase;      // NOME_BASE: server database name, when not the usual one
    QString senhaAccess;   // SENHA_ACCESS: password of old file databases
    QString suporteSite;   // SUPORTE_SITE: where users get help (about window, start-up failures)
    QString suporteEmail;  // SUPORTE_EMAIL
    QString suporteTelefone; // SUPORTE_TELEFONE
};

// The one in-memory set of values per run that every window reads.
struct Session {
    static constexpr int versaoPrograma = 68;
    static constexpr const char* tituloSistemaPadrao = "Zedizer uv Izoz Iridoz";

    ConfigValues config;
    Dialect dialect = Dialect::Unknown;
    QString tituloSistema;            // set after a successful opening
    int versaoBase = 0;

    // Company data (start-up)
    QString nomeEmpresa;
    Quantidade percentualIcmsEmpresa;  // two decimals; -1,00 for the normal ICMS regime
    QString ufEmpresa;                // UF of the company's state
    qint64 estadoIdEmpresa = 0;       // EstadoID of Configuracao
    QString tipoEmpresa;              // digits: 1 industry, 2 trade, 3 services, 4 counter sales
    bool imprimirDescontoEspecial = false;
    QDate dataJornada;
    QString numeroHD;                 // workstation identifier

    // The user (login)
    QString nomeUsuario;
    qint64 pessoaIdUsuario = 0;
    qint64 grupoUsuarioId = 0;
    NivelExperiencia nivelExperiencia = NivelExperiencia::Iniciante;
    QString logado;                   // "S" once logged in


    bool isBeginner() const { return nivelExperiencia == NivelExperiencia::Iniciante; }
    bool companyHasActivity(QChar digit) const { return tipoEmpresa.contains(digit); }
};

Session& sessao();
// Back to an empty session (tests).
void resetSessao();

} // namespace tarvelune
