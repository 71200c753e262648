/*
 * Writes the demo's printed note layout for each given unit, acting as the administrator with
 * write permission on the given day. For each unit it saves the A4 paper. Then, for product notes
 * and unified notes, it saves the note details and rewrites every layout field. Fields found in
 * the model-1 table are placed at their box and the rest are turned off. The first save that fails
 * stops the whole run, and that failure is returned through an InsercaoDemo that holds it.
 */
#include "shell/demo/LayoutDemo.h"

#include "common/session/ContextoOperacao.h"
#include "notes/layout/DetalhesNota.h"
#include "notes/layout/LayoutNota.h"
#include "notes/layout/PapelNota.h"
#include "schema/create/NewDatabase.h"
#include "shell/demo/InsercaoDemo.h"

#include <QHash>

namespace tarvelune {

namespace {

using namespace notas;

// Converts centimetres to twips, at 567 per centimetre, rounded to the nearest whole number. For
// example, 1.6 cm gives 907.2 + 0.5 = 907.7, which truncates to 907.
constexpr int cm(double centimetros)
{
    return int(centimetros * 567 + 0.5);
}

// One box of the form: the layout field it prints, where it sits and how its font looks. Without
// the last two values a box is regular weight at size 8.
struct Posicao {
    int campo;
    double linha;  // cm from the top of the sheet
    double coluna; // cm from the left
    bool negrito = false;
    int tamanho = 8;
};

// The boxes of a model-1 form, by layout field (CampoNota).
const Posicao kFormulario[] = {
    // Header: exit or entry, the number, the nature and its CFOP.
    {1, 1.6, 15.3}, {2, 1.6, 16.8}, {3, 1.1, 18.0, true, 11}, {4, 3.3, 0.8}, {5, 3.3, 6.4},
    // Addressee.
    {7, 4.6, 0.8}, {8, 4.6, 13.2}, {9, 4.6, 17.6}, {10, 5.4, 0.8}, {11, 5.4, 10.4}, {12, 5.4, 14.4},
    {13, 5.4, 17.6}, {14, 6.2, 0.8}, {15, 6.2, 8.2}, {16, 6.2, 11.6}, {17, 6.2, 12.6}, {18, 6.2, 17.6},
    // Invoice: the installments on one line.
    {74, 7.2, 0.8}, {56, 7.2, 4.0}, {57, 7.2, 9.0}, {58, 7.7, 0.8},
    // Items, a line apart from here on.
    {19, 9.0, 0.8}, {20, 9.0, 2.6}, {85, 9.0, 10.0}, {22, 9.0, 11.6}, {23, 9.0, 12.3}, {24, 9.0, 13.0},
    {25, 9.0, 14.3}, {26, 9.0, 16.0}, {27, 9.0, 17.7}, {28, 9.0, 18.5}, {29, 9.0, 19.3},
    // Services of a unified note, below the items.
    {62, 14.6, 0.8}, {66, 14.6, 13.0}, {67, 14.6, 12.3}, {68, 14.6, 14.3}, {69, 14.6, 16.0}, {81, 14.6, 17.7},
    {63, 16.8, 11.0}, {64, 16.8, 16.0},
    // Taxes and totals.
    {30, 17.6, 0.8}, {31, 17.6, 4.6}, {32, 17.6, 8.4}, {33, 17.6, 12.2}, {34, 17.6, 16.0},
    {35, 18.4, 0.8}, {36, 18.4, 4.6}, {37, 18.4, 8.4}, {38, 18.4, 12.2}, {39, 18.4, 16.0, true, 9},
    // Carrier and volumes.
    {40, 19.7, 0.8}, {41, 19.7, 11.2}, {42, 19.7, 12.2}, {43, 19.7, 14.4}, {44, 19.7, 15.4},
    {45, 20.5, 0.8}, {46, 20.5, 10.4}, {47, 20.5, 14.4}, {48, 20.5, 15.4},
    {49, 21.3, 0.8}, {50, 21.3, 2.6}, {51, 21.3, 6.0}, {52, 21.3, 9.4}, {53, 21.3, 12.6}, {54, 21.3, 16.0},
    // Additional data, the salesman and the footer's number.
    {60, 22.7, 0.8}, {65, 24.6, 0.8}, {55, 22.7, 12.0}, {59, 25.6, 0.8}, {70, 25.6, 6.0},
    {61, 27.4, 17.6, true, 10},
};

} // namespace

schema::ApplyResult preencherLayoutDemo(Database& db, const QList<qint64>& unidades, const QDate& hoje)
{
    InsercaoDemo falhas(db);
    ContextoOperacao contexto;
    contexto.banco = &db;
    contexto.usuario = schema::kAdministradorPessoaID;
    contexto.data = hoje;
    contexto.permissao = PermissaoTela::Gravacao;
    // Indexes the table by field, so each layout line finds its box in one lookup. If the table
    // held a field twice, its later entry would win.
    QHash<int, Posicao> posicoes;
    for (const Posicao& p : kFormulario)
        posicoes.insert(p.campo, p);
    for (qint64 unidade : unidades) {
        // The context is switched to each unit in turn, so the paper, details and layout saved
        // below belong to that unit.
        contexto.unidade = unidade;
        // An A4 sheet.
        if (const Resultado r = gravarPapelNota(PapelNota{false, 16838, 11906}, contexto); !r.ok()) {
            falhas.falhar(QStringLiteral("papel da nota"), r);
            return falhas.resultado();
        }
        for (int tipo : {kNotaProdutos, kNotaUnificada}) {
            // Starts from the unit's stored details, so any detail not set here keeps its saved
            // value.
            DetalhesNota detalhes = lerDetalhesNota(db, unidade, tipo);
            detalhes.formatacaoNumero = QStringLiteral("000000");
            detalhes.saltoLinhaItem = 240;
            detalhes.saltoLinhaDuplicata = 240;
            detalhes.duplicataLadoLado = false;
            detalhes.agrupamentoUnificado = true;
            detalhes.nomeFonte = QStringLiteral("Arial");
            detalhes.modeloNFId = 1;
            detalhes.numeroMaximoItens = tipo == kNotaProdutos ? 30 : 20;
            if (const Resultado r = gravarDetalhesNota(tipo, detalhes, contexto); !r.ok()) {
                falhas.falhar(QStringLiteral("detalhes da nota"), r);
                return falhas.resultado();
            }
            // The layout is read back after the details are saved, and each of its lines is then
            // rewritten one by one.
            const LeituraLayout lido = lerLayoutCompleto(db, unidade, tipo);
            if (!lido.ok) {
                falhas.falhar(QStringLiteral("layout da nota"), Resultado::falhou(lido.erro));
                return falhas.resultado();
            }
            // Each line is copied so it can be changed and saved. A field with no box is saved
            // with imprimir false, and its old position and font are left as they were.
            for (LinhaLayout linha : lido.linhas) {
                const auto p = posicoes.constFind(linha.campoNotaId);
                linha.imprimir = p != posicoes.cend();
                if (linha.imprimir) {
                    linha.linha = cm(p->linha);
                    linha.coluna = cm(p->coluna);
                    linha.negrito = p->negrito;
                    linha.tamanhoFonte = p->tamanho;
                }
                if (const Resultado r = gravarLinhaLayout(tipo, linha, contexto); !r.ok()) {
                    // The failure names the field, for example "campo 61 da nota".
                    falhas.falhar(QStringLiteral("campo %1 da nota").arg(linha.campoNotaId), r);
                    return falhas.resultado();
                }
            }
        }
    }
    return falhas.resultado();
}

} // namespace tarvelune
