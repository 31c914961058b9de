'use strict';
// The run told in words beside the picture: the lines the program writes for every node and
// pass (the same as `inundar --eventos --texto`), filtered by node, each a way back to its pass;
// the latest announced to screen readers, once a pass at most. And the question of the dialogue
// in a line under the picture: what is typed at it, and why it is asked again.
//
// The program hands the lines over through Module.relato (backend_web.js); it never hands a
// line twice, and takes back those of the passes after the one a replay shows.

(function () {
  const $ = (id) => document.getElementById(id);
  const lista = $('relato-lineas');
  const filtro = $('relato-nodo');
  const anuncio = $('relato-anuncio');
  const pregunta = $('pregunta');
  const {NODOS} = CONSTANTES;
  // The log keeps the latest lines only: a run of method 4 can go on for hours.
  const MAXIMO_LINEAS = 2000;
  // A screen reader needs about this long to read a line: passes that come faster are told
  // together, in one announcement.
  const ANUNCIO_MS = 2500;
  // The lines of one pass read out whole; more are summed up.
  const LINEAS_LEIDAS = 3;

  // --- The lines, as <li> elements of the list, each with its pass and node.

  for (let nodo = 0; nodo < NODOS; ++nodo) {
    filtro.add(new Option(tr('Nodo {}', nodo), String(nodo)));
  }

  const visible = (li) => filtro.value === '' || li.dataset.nodo === filtro.value;

  filtro.addEventListener('change', () => {
    for (const li of lista.children) {
      li.hidden = !visible(li);
    }
    lista.scrollTop = lista.scrollHeight;
  });

  // New lines of a pass, added at the end of a frame: a pass's lines come one by one.
  let nuevas = [];
  let marco = 0;
  // The log follows the run unless the reader has scrolled back; a narrower log, whose lines
  // wrap more, goes on following.
  let siguiendo = true;
  lista.addEventListener('scroll', () => {
    siguiendo = lista.scrollHeight - lista.scrollTop - lista.clientHeight < 4;
  });

  function anadir() {
    marco = 0;
    const grupo = document.createDocumentFragment();
    for (const li of nuevas) {
      li.hidden = !visible(li);
      grupo.appendChild(li);
    }
    nuevas = [];
    lista.appendChild(grupo);
    while (lista.children.length > MAXIMO_LINEAS) {
      lista.firstElementChild.remove();
    }
    if (siguiendo && lista.lastElementChild) {
      alFinal.observe(lista.lastElementChild);
    }
  }

  // Following the run, the log goes to its end once the browser has laid the new lines out (a
  // new element observed is told its size after the next layout): asked for its height as they
  // are added, it would lay the page out a second time.
  const alFinal = new ResizeObserver(() => {
    alFinal.disconnect();
    if (siguiendo) {
      lista.scrollTop = lista.scrollHeight;
    }
  });

  function linea(pasada, nodo, texto) {
    const li = document.createElement('li');
    li.textContent = texto;
    li.dataset.pasada = String(pasada);
    li.dataset.nodo = String(nodo);
    li.tabIndex = -1;
    nuevas.push(li);
    if (!marco) {
      marco = requestAnimationFrame(anadir);
    }
    anunciar(pasada, texto);
  }

  // The lines of the passes after `pasada` are no longer those of a pass shown.
  function hasta(pasada) {
    nuevas = nuevas.filter((li) => Number(li.dataset.pasada) <= pasada);
    while (lista.lastElementChild && Number(lista.lastElementChild.dataset.pasada) > pasada) {
      lista.lastElementChild.remove();
    }
    olvidarAnuncio(pasada);
  }

  function nuevo() {
    cancelAnimationFrame(marco);
    marco = 0;
    nuevas = [];
    lista.replaceChildren();
    siguiendo = true;
    olvidarAnuncio(0);
    anuncio.textContent = '';
  }

  // --- A line is a way back to its pass: clicked, or Enter on it. The arrows go through the
  // lines shown, Home and End to the first and the last.

  function retener(li) {
    const teclado = window.Module && window.Module.teclado;
    if (teclado && li) {
      teclado.pasada(Number(li.dataset.pasada));
    }
  }

  const mostradas = () => [...lista.children].filter((li) => !li.hidden);

  lista.addEventListener('click', (e) => {
    const li = e.target.closest('li');
    if (li) {
      li.focus();
      retener(li);
    }
  });

  lista.addEventListener('keydown', (e) => {
    const lineas = mostradas();
    const actual = lineas.indexOf(document.activeElement);
    let otra = -1;
    if (e.key === 'ArrowDown') {
      otra = Math.min(lineas.length - 1, actual + 1);
    } else if (e.key === 'ArrowUp') {
      otra = actual < 0 ? lineas.length - 1 : Math.max(0, actual - 1);
    } else if (e.key === 'Home') {
      otra = 0;
    } else if (e.key === 'End') {
      otra = lineas.length - 1;
    } else if (e.key === 'Enter') {
      retener(actual >= 0 ? lineas[actual] : lineas[lineas.length - 1]);
    } else {
      // Every other key is the program's, as anywhere on the page.
      return;
    }
    if (otra >= 0 && lineas[otra]) {
      lineas[otra].focus();
    }
    e.preventDefault();
    e.stopPropagation();
  });

  // --- The latest lines for screen readers: one announcement a pass at most; passes that come
  // faster than a reader reads are summed up in the next.

  let pendientes = []; // {pasada, texto} not announced yet
  let anunciado = -Infinity;
  let relojAnuncio = 0;

  function anunciarAhora() {
    relojAnuncio = 0;
    if (pendientes.length === 0) {
      return;
    }
    const primera = pendientes[0].pasada;
    const ultima = pendientes[pendientes.length - 1];
    let texto;
    if (primera === ultima.pasada && pendientes.length <= LINEAS_LEIDAS) {
      texto = pendientes.map((l) => l.texto).join('. ');
    } else if (primera === ultima.pasada) {
      texto = tr('Pasada {}: {} líneas; la última: {}', primera, pendientes.length, ultima.texto);
    } else {
      const pasadas = new Set(pendientes.map((l) => l.pasada)).size;
      texto = tr('{} pasadas, de la {} a la {}, {} líneas; la última: {}', pasadas, primera,
                 ultima.pasada, pendientes.length, ultima.texto);
    }
    pendientes = [];
    anunciado = performance.now();
    anuncio.textContent = texto;
  }

  function anunciar(pasada, texto) {
    pendientes.push({pasada, texto});
    if (relojAnuncio) {
      return;
    }
    // The pass's other lines come in the same turn of the program: they go together.
    relojAnuncio = setTimeout(anunciarAhora, Math.max(0, anunciado + ANUNCIO_MS - performance.now()));
  }

  function olvidarAnuncio(pasada) {
    pendientes = pendientes.filter((l) => l.pasada <= pasada);
    if (pendientes.length === 0) {
      clearTimeout(relojAnuncio);
      relojAnuncio = 0;
    }
  }

  // --- The question of the dialogue.

  function preguntar(que, tecleado, motivo) {
    let texto = que ? que + ': ' + tecleado : '';
    if (motivo) {
      texto = motivo + '. ' + texto;
    }
    if (pregunta.textContent !== texto) {
      pregunta.textContent = texto;
    }
  }

  const programa = window.Module;
  if (programa) {
    programa.relato = {linea, hasta, nuevo};
    programa.alPreguntar = preguntar;
  }
})();
