#pragma once
#include "common/money/Dinheiro.h"
#include "registers/parties/DadosPessoa.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tarvelune::funcionarios {

// The roles this register keeps: employee, collaborator, buyer, salesman and
// person responsible; other roles of the same party are left as they are.
struct PapeisFuncionario {
    bool funcionario = false;   // 3
    bool colaborador = false;   // 10
    bool comprador = false;     // 9
    bool vendedor = false;      // 2
    bool responsavel = false;   // 11

    bool algum() const { return funcionario || colaborador || comprador || vendedor || responsavel; }
};

// The main page of a person kept here.
struct DadosFuncionario {
    qint64 id = 0;
    int tipoPessoa = pessoas::kPessoaFisica;
    QString nome;
    QString cpfCnpj;             // digits only
    QString codigo;
    QString nomeFantasia;        // legal persons
    QString ieRg;
    QString ccm;                 // legal persons
    QString nomeContato;         // legal persons
    QString email;
    qint64 atividadeId = 0;      // legal persons
    qint64 estadoCivilId = 0;    // physical persons
    QString observacao;
    PapeisFuncionario papeis;
};

// Employment data (the "Complementares" page).
struct Complemento {
    qint64 bancoId = 0;
    QString agencia;
    QString numeroConta;
    int tipoContratacao = 1;     // 1 CLT, 2 service provider
    qint64 centroCustoId = 0;
    QString numeroRegistro;
    QString numeroInscricao;
    QString numeroCtps;
    QString serieCtps;
    qint64 grauInstrucaoId = 0;
    qint64 funcaoId = 0;
    Dinheiro salario;
    Quantidade percentualComissao; // 2 decimals
    std::optional<QDate> dataAdmissao;
    std::optional<QDate> dataDemissao;
    std::optional<QDate> dataNascimento;
};

// The lines of a person's lists (the grids of the last three pages).
struct AtividadeExercida {
    qint64 id = 0;               // PessoaFuncionarioAtividadeID; 0 for a new line
    qint64 atividadeId = 0;
    QString descricao;
};

struct Formacao {
    qint64 id = 0;               // PessoaFuncionarioHistoricoAID
    QString instituicao;
    QString curso;
    QString anoConclusao;        // four digits
};

// A company the person answers for.
struct EmpresaResponsavel {
    qint64 id = 0;               // PessoaResponsavelID
    qint64 empresaId = 0;
    int tipoPessoa = pessoas::kPessoaJuridica;
    QString cpfCnpj;             // digits only
    QString nome;
};

} // namespace tarvelune::funcionarios
