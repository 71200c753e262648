// The pages of frmFunci that keep lists of the person: activities exercised,
// education and the companies a responsible person answers for. Each is a
// grid of the lines stored, and the fields of the line chosen in it (or of a
// new one) with their own Gravar, Excluir and Limpar.
#include "registers/employees/frmFunci.h"

#include "common/format/Documents.h"
#include "common/grid/GradeComPainel.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/RecordField.h"
#include "common/checks/CheckCourse.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "registers/employees/RegrasFuncionario.h"
#include "registers/parties/ControlesPessoa.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvelune::funcionarios {

using namespace pessoas;

namespace {

// A page with the panel of the line above its grid; Tab goes from the panel's
// buttons to its fields and on to the grid.
GradeComPainel* novaPaginaDeLista()
{
    return new GradeComPainel(new QWidget, GradeComPainel::Disposicao::PainelAcima);
}

} // namespace

QWidget* frmFunci::montarAtividades()
{
    atividades = new ModeloGrade<AtividadeExercida>({coluna("Atividade", &AtividadeExercida::descricao)}, this);
    GradeComPainel* linhas = novaPaginaDeLista();
    panAtividade = linhas->novoPainel(QStringLiteral("Atividade"));
    lblAtividadeExercida = novoRotulo("lblAtividadeExercida", QStringLiteral("Atividade Exercida"), panAtividade);
    cmbAtividadeExercida = novaLista("cmbAtividadeExercida", panAtividade);
    panAtividade->adicionarCampo(lblAtividadeExercida, cmbAtividadeExercida);
    btnGravarAtividade = panAtividade->btnGravar;
    btnExcluirAtividade = panAtividade->btnExcluir;
    btnLimparAtividade = panAtividade->btnLimpar;
    grdAtividade = linhas->novaGrade(QStringLiteral("grdAtividade"), atividades);

    // The entries are rebuilt from the Atividade table each time the list opens. The chosen id is
    // read before the refill and positioned again after it, so a choice such as id 7 is still
    // shown once the list has been refilled.
    connect(cmbAtividadeExercida, &cadastros::ListaPesquisa::abrindo, this, [this] {
        const qint64 atual = escolhidoEm(cmbAtividadeExercida);
        cmbAtividadeExercida->substituirEntradas(
            [](QComboBox* c) { gfMontarComboFixaPesquisa(c, nullptr, "Atividade", "AtividadeID", "Descricao", false); });
        gfPosicionarComboFixa(cmbAtividadeExercida, atual);
    });
    // Connects the grid's click and the panel's Gravar, Excluir and Limpar to this page's slots.
    // No other code on this page links them.
    linhas->ligar(this, &frmFunci::grdAtividade_Click, &frmFunci::btnGravarAtividade_Click,
                  &frmFunci::btnExcluirAtividade_Click, &frmFunci::btnLimparAtividade_Click);
    return linhas->parte();
}

QWidget* frmFunci::montarAcademico()
{
    // Only Instituição and Curso get fixed widths (280 and 220). Ano keeps the grid's default
    // width.
    formacoes = new ModeloGrade<Formacao>({coluna("Instituição", &Formacao::instituicao).comLargura(280),
                                           coluna("Curso", &Formacao::curso).comLargura(220),
                                           coluna("Ano", &Formacao::anoConclusao)},
                                          this);
    GradeComPainel* linhas = novaPaginaDeLista();
    panAcademico = linhas->novoPainel(QStringLiteral("Academico"));
    lblInstituicao = novoRotulo("lblInstituicao", QStringLiteral("Instutuição de Ensino"), panAcademico);
    // The maximum lengths are 100, 50 and 4 characters. With enterAvanca, Enter moves from
    // Instituição to Curso to Ano.
    txtInstituicao = novoCampo("txtInstituicao", panAcademico, {.maximo = 100, .enterAvanca = true});
    lblCurso = novoRotulo("lblCurso", QStringLiteral("Curso"), panAcademico);
    txtCurso = novoCampo("txtCurso", panAcademico, {.maximo = 50, .enterAvanca = true});
    lblAnoConclusao = novoRotulo("lblAnoConclusao", QStringLiteral("Ano de Conclusão"), panAcademico);
    txtAnoConclusao = novoCampo("txtAnoConclusao", panAcademico, {.maximo = 4, .enterAvanca = true});
    txtAnoConclusao->setMaximumWidth(70);
    panAcademico->adicionarCampo(lblInstituicao, txtInstituicao);
    panAcademico->adicionarCampo(lblCurso, txtCurso);
    panAcademico->adicionarCampo(lblAnoConclusao, txtAnoConclusao);
    btnGravarAcademico = panAcademico->btnGravar;
    btnExcluirAcademico = panAcademico->btnExcluir;
    btnLimparAcademico = panAcademico->btnLimpar;
    grdAcademico = linhas->novaGrade(QStringLiteral("grdAcademico"), formacoes);

    linhas->ligar(this, &frmFunci::grdAcademico_Click, &frmFunci::btnGravarAcademico_Click,
                  &frmFunci::btnExcluirAcademico_Click, &frmFunci::btnLimparAcademico_Click);
    return linhas->parte();
}

QWidget* frmFunci::montarEmpresas()
{
    // The CNPJ/CPF column is computed and not read from a member. The stored number is formatted
    // according to tipoPessoa, so the same digits can display differently for each kind of person.
    empresas = new ModeloGrade<EmpresaResponsavel>(
        {colunaCalculada<EmpresaResponsavel>(QStringLiteral("CNPJ/CPF"), TipoColuna::Texto,
                                             [](const EmpresaResponsavel& e) {
                                                 return gfFormatarCPFCNPJ(e.cpfCnpj, e.tipoPessoa);
                                             })
             .comLargura(160),
         coluna("Nome", &EmpresaResponsavel::nome)},
        this);
    GradeComPainel* linhas = novaPaginaDeLista();
    panEmpresa = linhas->novoPainel(QStringLiteral("Empresa"));
    lblEmpresa = novoRotulo("lblEmpresa", QStringLiteral("Empresa"), panEmpresa);
    cmbEmpresa = novaLista("cmbEmpresa", panEmpresa, true);
    panEmpresa->adicionarCampo(lblEmpresa, cmbEmpresa);
    btnGravarEmpresa = panEmpresa->btnGravar;
    btnExcluirEmpresa = panEmpresa->btnExcluir;
    btnLimparEmpresa = panEmpresa->btnLimpar;
    grdEmpresa = linhas->novaGrade(QStringLiteral("grdEmpresa"), empresas);

    // The companies are rebuilt each time the list opens. Unlike the activity list, no current
    // choice is read before the refill or positioned after it.
    connect(cmbEmpresa, &cadastros::ListaPesquisa::abrindo, this, [this] {
        cmbEmpresa->substituirEntradas([](QComboBox* c) { gfMontarComboPessoa(c, nullptr, "1", false, false); });
    });
    linhas->ligar(this, &frmFunci::grdEmpresa_Click, &frmFunci::btnGravarEmpresa_Click,
                  &frmFunci::btnExcluirEmpresa_Click, &frmFunci::btnLimparEmpresa_Click);
    return linhas->parte();
}

// This serves all three lists. It returns false without asking anything when no person is loaded
// or no line is chosen (id 0). It also returns false when the question is declined or the rule
// fails. Callers clear their panel only on true, so a line that was not deleted stays in the
// panel.
bool frmFunci::excluirLinha(const QString& tabela, qint64 linhaId)
{
    if (m_pessoaId == 0 || linhaId == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return false;
    // The rule's outcome is shown with no field to mark, because a deletion concerns no single
    // field.
    if (!mostrarGravacao(RegrasFuncionario::excluirLinha(tabela, linhaId, contextoDaSessao(permissao())), nullptr, nullptr, true))
        return false;
    // All lists are reloaded, not only the one that changed, so the grids match what is stored.
    recarregarListas();
    return true;
}

// Activities exercised.

void frmFunci::limparAtividade()
{
    // Resetting the id to 0 makes the next Gravar add a new line instead of updating the last one
    // chosen.
    m_atividadeId = 0;
    limparRegistro(cmbAtividadeExercida);
    aprovarCampo(lblAtividadeExercida);
    panAtividade->definirEditando(false);
}

void frmFunci::grdAtividade_Click(int linha)
{
    // Indexes outside the model's rows are ignored, for example -1 or a row past the end. This
    // keeps linha() from being called out of range.
    if (linha < 0 || linha >= atividades->rowCount())
        return;
    const AtividadeExercida& a = atividades->linha(linha);
    // Keeping the line's id makes Gravar update this line rather than add another.
    m_atividadeId = a.id;
    mostrarRegistro(cmbAtividadeExercida, a.atividadeId, a.descricao);
    panAtividade->definirEditando(true);
}

void frmFunci::btnGravarAtividade_Click()
{
    // Lines belong to a person, so nothing is checked or saved until one is loaded (m_pessoaId not
    // 0).
    if (m_pessoaId == 0)
        return;
    // Only the line id and the chosen activity id are filled. The description is left empty, since
    // the grid gets it back on reload.
    const AtividadeExercida a{m_atividadeId, escolhidoEm(cmbAtividadeExercida), {}};
    // The order is check, confirm, save, reload, clear. A failed check marks the list and its
    // label and stops before the question is asked.
    if (!mostrarResultado(RegrasFuncionario::verificarAtividade(bancoAtual(), m_pessoaId, a), cmbAtividadeExercida,
                          lblAtividadeExercida))
        return;
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    if (!mostrarGravacao(RegrasFuncionario::gravarAtividade(m_pessoaId, a, contextoDaSessao(permissao())), cmbAtividadeExercida,
                         lblAtividadeExercida))
        return;
    // Reloading comes before clearing so the grid already shows the saved line when the panel
    // returns to a new, empty line.
    recarregarListas();
    limparAtividade();
    cmbAtividadeExercida->setFocus();
}

void frmFunci::btnExcluirAtividade_Click()
{
    if (excluirLinha(QStringLiteral("PessoaFuncionarioAtividade"), m_atividadeId))
        limparAtividade();
}

void frmFunci::btnLimparAtividade_Click()
{
    // An empty status message removes any outcome left from an earlier Gravar or Excluir.
    gfExibirMensagemStatus(QString());
    limparAtividade();
    cmbAtividadeExercida->setFocus();
}

// Education.

void frmFunci::limparFormacao()
{
    m_formacaoId = 0;
    for (QLineEdit* e : {txtInstituicao, txtCurso, txtAnoConclusao})
        e->clear();
    for (QLabel* l : {lblInstituicao, lblCurso, lblAnoConclusao})
        aprovarCampo(l);
    panAcademico->definirEditando(false);
}

void frmFunci::grdAcademico_Click(int linha)
{
    if (linha < 0 || linha >= formacoes->rowCount())
        return;
    const Formacao& f = formacoes->linha(linha);
    m_formacaoId = f.id;
    txtInstituicao->setText(f.instituicao);
    txtCurso->setText(f.curso);
    txtAnoConclusao->setText(f.anoConclusao);
    panAcademico->definirEditando(true);
}

void frmFunci::btnGravarAcademico_Click()
{
    if (m_pessoaId == 0)
        return;
    const Formacao f{m_formacaoId, txtInstituicao->text(), txtCurso->text(), txtAnoConclusao->text()};
    // Maps a column named by a rule to its field and label. For example, "AnoConclusao" gives
    // txtAnoConclusao and "Curso" gives txtCurso. Any other name, including an empty one, falls
    // back to Instituição.
    const auto localizar = [this](const QString& coluna) -> CampoNaTela {
        if (coluna == u"Curso")
            return {txtCurso, lblCurso};
        if (coluna == u"AnoConclusao")
            return {txtAnoConclusao, lblAnoConclusao};
        return {txtInstituicao, lblInstituicao};
    };
    if (!mostrarResultado(RegrasFuncionario::verificarFormacao(f), localizar))
        return;
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // The save's outcome names its own column. The same mapping is used to mark the field that
    // outcome points to.
    const Resultado r = RegrasFuncionario::gravarFormacao(m_pessoaId, f, contextoDaSessao(permissao()));
    const CampoNaTela campo = localizar(r.campo);
    if (!mostrarGravacao(r, campo.campo, campo.rotulo))
        return;
    recarregarListas();
    limparFormacao();
    txtInstituicao->setFocus();
}

void frmFunci::btnExcluirAcademico_Click()
{
    // Each list passes the table it lives in. Here the education lines are deleted from
    // PessoaFuncionarioHistoricoA.
    if (excluirLinha(QStringLiteral("PessoaFuncionarioHistoricoA"), m_formacaoId))
        limparFormacao();
}

void frmFunci::btnLimparAcademico_Click()
{
    gfExibirMensagemStatus(QString());
    limparFormacao();
    txtInstituicao->setFocus();
}

// Companies the person answers for.

void frmFunci::limparEmpresa()
{
    m_empresaId = 0;
    limparRegistro(cmbEmpresa);
    // The list's edit text is also set to empty, besides the choice being cleared.
    cmbEmpresa->setEditText(QString());
    aprovarCampo(lblEmpresa);
    panEmpresa->definirEditando(false);
}

void frmFunci::grdEmpresa_Click(int linha)
{
    if (linha < 0 || linha >= empresas->rowCount())
        return;
    const EmpresaResponsavel& e = empresas->linha(linha);
    m_empresaId = e.id;
    mostrarRegistro(cmbEmpresa, e.empresaId, e.nome);
    panEmpresa->definirEditando(true);
}

void frmFunci::btnGravarEmpresa_Click()
{
    if (m_pessoaId == 0)
        return;
    // Only the line id and the chosen company are set. The other members keep their defaults,
    // because the check and the save take the person separately.
    EmpresaResponsavel e;
    e.id = m_empresaId;
    // When nothing is chosen in the list, the value read here is what verificarEmpresa judges. A
    // rejection is marked on cmbEmpresa and lblEmpresa.
    e.empresaId = escolhidoEm(cmbEmpresa);
    if (!mostrarResultado(RegrasFuncionario::verificarEmpresa(bancoAtual(), m_pessoaId, e), cmbEmpresa, lblEmpresa))
        return;
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    if (!mostrarGravacao(RegrasFuncionario::gravarEmpresa(m_pessoaId, e, contextoDaSessao(permissao())), cmbEmpresa, lblEmpresa))
        return;
    recarregarListas();
    limparEmpresa();
    cmbEmpresa->setFocus();
}

void frmFunci::btnExcluirEmpresa_Click()
{
    // Responsible-company lines are deleted from PessoaResponsavel. The panel is cleared only when
    // the deletion went through.
    if (excluirLinha(QStringLiteral("PessoaResponsavel"), m_empresaId))
        limparEmpresa();
}

void frmFunci::btnLimparEmpresa_Click()
{
    gfExibirMensagemStatus(QString());
    limparEmpresa();
    cmbEmpresa->setFocus();
}

} // namespace tarvelune::funcionarios
