// The three task tables: cells as typed, pick lists, the default count, growth, and the row
// keys (Insert inserts a row above the current one when it holds text, Ctrl+Delete deletes it).
'use strict';
const AnySeat = '(любой)';
const BoatmanSeat = '(лодочник)';

class TaskTable {
    // columns: how many cells a row has; picks(column, names) gives a column's pick list.
    // A table that grows columns (the boat's seats) has at least `columns`, and one more once
    // its last column is written; header(c) then names the columns past the given headers.
    constructor(element, columns, picks, onEdit, growsColumns = false) {
        this.element = element;
        this.columns = columns;
        this.leastColumns = columns;
        this.growsColumns = growsColumns;
        this.header = () => '';
        this.picks = picks;
        this.onEdit = onEdit;
        this.rows = [new Array(columns).fill('')];
        this.headers = [];
        this.title = '';
        this.marks = new Map();
        element.classList.add('grid');
        element.addEventListener('input', (event) => this.typed(event));
        element.addEventListener('keydown', (event) => this.key(event));
        element.addEventListener('focusin', (event) => this.offer(event));
    }

    setWords(title, headers, insertWord, deleteWord, cellWord) {
        this.title = title;
        this.headers = headers;
        this.insertWord = insertWord;
        this.deleteWord = deleteWord;
        this.cellWord = cellWord;
        this.render();
    }

    // Rows as the task sheet holds them: every row, the empty bottom one included.
    sheetRows() { return this.rows.map((row) => row.slice()); }

    // Open and a link: the rows read, then one empty row, as appending rows leaves them.
    load(rows) {
        if (this.growsColumns) {
            this.columns = Math.max(this.leastColumns, ...rows.map((row) => row.length));
        }
        this.rows = rows.map((row) => Array.from({ length: this.columns }, (_, c) => row[c] ?? ''));
        this.rows.push(new Array(this.columns).fill(''));
        this.render();
    }

    clear() { this.load([]); }

    // A warning marks its row's first cell. Only the rows whose mark changes are touched, as the
    // marks follow every key typed and a table may hold tens of thousands of rows.
    setMarks(marks, drawn = this.marks) {
        const rows = this.element.tBodies[0]?.rows;
        for (const row of new Set([...drawn.keys(), ...marks.keys()])) {
            const text = marks.get(row);
            const td = rows?.[row]?.cells[0];
            if (!td || text === drawn.get(row)) continue;
            td.classList.toggle('marked', Boolean(text));
            const input = td.querySelector('input');
            if (text) input.setAttribute('aria-description', text);
            else input.removeAttribute('aria-description');
            td.title = text ?? '';
        }
        this.marks = marks;
    }

    render() {
        const focused = this.focusedCell();
        const table = this.element;
        table.replaceChildren();
        const head = table.createTHead().insertRow();
        for (let c = 0; c < this.columns; ++c) {
            const th = document.createElement('th');
            th.scope = 'col';
            th.textContent = this.headerOf(c);
            head.appendChild(th);
        }
        // Rows and cells appended as elements: insertRow finds the end anew for every row, which
        // makes a table of many rows take minutes.
        const body = table.createTBody();
        this.rows.forEach((row, r) => body.appendChild(this.rowElement(row, r)));
        for (let c = 0; c < this.columns; ++c) {
            const list = document.createElement('datalist');
            list.id = `${table.id}-list-${c}`;
            table.appendChild(list);
        }
        let commands = table.nextElementSibling;
        if (!commands || !commands.classList.contains('row-commands')) {
            commands = document.createElement('div');
            commands.className = 'row-commands';
            table.after(commands);
            const insert = document.createElement('button');
            insert.addEventListener('click', () => this.insertRow(this.lastRow ?? 0));
            const remove = document.createElement('button');
            remove.addEventListener('click', () => this.deleteRow(this.lastRow ?? 0));
            commands.append(insert, remove);
        }
        const [insert, remove] = commands.children;
        insert.textContent = this.insertWord;
        remove.textContent = this.deleteWord;
        insert.setAttribute('aria-label', `${this.insertWord}: ${this.title}`);
        remove.setAttribute('aria-label', `${this.deleteWord}: ${this.title}`);
        this.setMarks(this.marks, new Map());
        if (focused) this.focus(Math.min(focused.row, this.rows.length - 1), focused.column);
    }

    // Row r's cells, each an input box with its pick list and its name.
    rowElement(row, r) {
        const tr = document.createElement('tr');
        row.forEach((text, c) => {
            const td = tr.appendChild(document.createElement('td'));
            td.dataset.row = r;
            td.dataset.column = c;
            const input = document.createElement('input');
            input.value = text;
            input.autocomplete = 'off';
            input.setAttribute('list', `${this.element.id}-list-${c}`);
            input.setAttribute('aria-label', this.cellWord(this.title, r + 1, this.headerOf(c)));
            td.appendChild(input);
        });
        return tr;
    }

    headerOf(column) { return this.headers[column] ?? this.header(column); }

    focusedCell() {
        const td = document.activeElement?.closest?.('td');
        if (!td || !this.element.contains(td)) return null;
        return { row: Number(td.dataset.row), column: Number(td.dataset.column) };
    }

    focus(row, column) {
        const input = this.element.querySelector(`td[data-row="${row}"][data-column="${column}"] input`);
        if (input) input.focus();
    }

    cellOf(event) {
        const td = event.target.closest('td');
        return td ? { row: Number(td.dataset.row), column: Number(td.dataset.column) } : null;
    }

    offer(event) {
        const cell = this.cellOf(event);
        if (!cell) return;
        this.lastRow = cell.row;
        const list = this.element.querySelector(`#${this.element.id}-list-${cell.column}`);
        list.replaceChildren(...this.picks(cell.column).map((text) => {
            const option = document.createElement('option');
            option.value = text;
            return option;
        }));
    }

    typed(event) {
        const cell = this.cellOf(event);
        if (!cell) return;
        const value = event.target.value;
        this.rows[cell.row][cell.column] = value;
        this.edited(cell.row, cell.column, value);
        // Growth: editing the last row to any text, blanks included, adds an empty row below;
        // the boat's last seat, a seat column beside it.
        const newRow = cell.row === this.rows.length - 1 && value !== '';
        const newColumn = this.growsColumns && cell.column === this.columns - 1 && value !== '';
        if (newColumn) {
            this.columns += 1;
            this.rows.forEach((row) => row.push(''));
        }
        if (newRow) this.rows.push(new Array(this.columns).fill(''));
        // A new row is appended alone, so the box typed in stays with its undo history.
        if (newColumn) this.render();
        else if (newRow) this.element.tBodies[0].appendChild(this.rowElement(this.rows.at(-1), this.rows.length - 1));
        this.onEdit();
    }

    edited() {}

    insertRow(row) {
        if (!this.rows[row] || this.rows[row].every((text) => text === '')) return;
        this.rows.splice(row, 0, new Array(this.columns).fill(''));
        this.render();
        this.focus(row, this.focusedCell()?.column ?? 0);
        this.onEdit();
    }

    deleteRow(row) {
        if (!this.rows[row]) return;
        const column = this.focusedCell()?.column ?? 0;
        if (this.rows.length > 1) this.rows.splice(row, 1);
        else this.rows[0] = new Array(this.columns).fill('');
        this.render();
        this.focus(Math.min(row, this.rows.length - 1), column);
        this.onEdit();
    }

    key(event) {
        const cell = this.cellOf(event);
        if (!cell) return;
        const move = (row, column) => {
            event.preventDefault();
            this.focus(row, column);
        };
        if (event.key === 'Insert' && !event.shiftKey && !event.ctrlKey) {
            event.preventDefault();
            this.insertRow(cell.row);
        } else if (event.key === 'Delete' && event.ctrlKey) {
            event.preventDefault();
            this.deleteRow(cell.row);
        } else if (event.key === 'ArrowUp' && !event.altKey && cell.row > 0) {
            move(cell.row - 1, cell.column);
        } else if (event.key === 'ArrowDown' && !event.altKey && cell.row < this.rows.length - 1) {
            move(cell.row + 1, cell.column);
        }
    }
}

// The names the pick lists offer: the characters' names trimmed, empty ones left out.
function CharacterNames(characters) {
    return characters.rows.map((row) => row[0].replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, ''))
        .filter((name) => name !== '');
}
