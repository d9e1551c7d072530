// The canteen's documents as they are printed. Applied where a document is printed (the program's
// document view and bench/look_documents.sh) and never written into a document, whose bytes stay
// as they are: an A4 page, the header rows of a table repeated on every page it runs over, rows
// and signature blocks never cut, the signatures kept with the rows above them, a document a few
// lines longer than a sheet kept on one sheet, every border of a ruled table drawn.
//
//   menuPrintStyle.apply(page, width, height, zoom)
//     page    the CSS page size: "A4" or "A4 landscape"
//     width, height   what the page leaves the document inside its margins, in CSS pixels
//     zoom    below 1 when the document is too wide even for the page (it is scaled to fit)
//   returns the zoom the document is printed at.
var menuPrintStyle = {
  margin: '10mm',

  css: [
    'thead {display: table-header-group;}',
    'tr, img {break-inside: avoid; page-break-inside: avoid;}',
    '.menu-signatures {break-inside: avoid; page-break-inside: avoid;}',
    'table.tip3 {border-collapse: collapse;}',
    'table.tip3 td {border: 1px solid #000;}',
    // The table above the signatures leaves its frame to its cells, which draw the same lines,
    // so the empty row that may end its page stands without rules.
    'table.menu-signed {border: none;}',
    'table tr.menu-page-end, table tr.menu-page-end td {border: none; border-bottom-style: hidden; padding: 0;}',
    'html {-webkit-print-color-adjust: exact; print-color-adjust: exact;}',
    // Nothing below the last line, so it never pushes an empty sheet out of the printer.
    'body {margin-bottom: 0; padding-bottom: 0;}'
  ].join('\n'),

  apply: function (page, width, height, zoom) {
    var doc = document;
    if (!doc.body) return 1;
    var style = doc.getElementById('menu-print-style');
    if (!style) {
      style = doc.createElement('style');
      style.id = 'menu-print-style';
      (doc.head || doc.documentElement).appendChild(style);
      this.repeatHeaders(doc);
      this.signatures = this.wrapSignatures(doc);
    }
    style.textContent = '@page {size: ' + page + '; margin: ' + this.margin + ';}\n' + this.css;
    var ends = doc.querySelectorAll('tr.menu-page-end');
    for (var e = 0; e < ends.length; ++e) ends[e].parentNode.removeChild(ends[e]);

    // The document is measured as the page lays it out: as wide as the page leaves it (wider
    // by the zoom of a document shrunk to fit), its pages as high.
    var root = doc.documentElement;
    var scale = zoom < 1 ? zoom : 1;
    var kept = root.style.width;
    root.style.zoom = '';
    root.style.width = (width / scale) + 'px';
    var printed = scale === 1 ? this.oneSheetZoom(height) : scale;
    if (printed === scale) this.keepSignaturesWithRows(height / scale);
    root.style.width = kept;
    root.style.zoom = printed < 1 ? String(printed) : '';
    return printed;
  },

  // A document a little longer than one sheet (its last lines would go alone onto a second one)
  // is printed a little smaller, on one sheet: the zoom for that, or 1.
  oneSheetZoom: function (height) {
    var needed = this.bottom(document.body) + parseFloat(getComputedStyle(document.body).marginBottom);
    if (needed <= height || needed > height * 1.25) return 1;
    return Math.floor(height / needed * 100) / 100;
  },

  top: function (element) {
    return element.getBoundingClientRect().top + window.scrollY;
  },

  bottom: function (element) {
    return element.getBoundingClientRect().bottom + window.scrollY;
  },

  // Where the rows of the tables above `end` fall on the pages: a row is never cut, so one that
  // reaches over the foot of a page starts the next, under its table's header repeated there.
  // Returns how far `end` has moved down, and, for the rows of `table`, the page each is on
  // and where on it.
  layPages: function (height, table, end) {
    var moved = 0;
    var pageTop = 0;
    var placed = [];
    var tables = document.getElementsByTagName('table');
    for (var t = 0; t < tables.length && !end.contains(tables[t]); ++t) {
      var head = tables[t].tHead;
      var repeated = head ? head.getBoundingClientRect().height : 0;
      var rows = tables[t].rows;
      for (var r = 0; r < rows.length; ++r) {
        if (rows[r].parentNode === head) continue;
        var top = this.top(rows[r]) + moved;
        var bottom = this.bottom(rows[r]) + moved;
        while (top >= pageTop + height) pageTop += height;
        if (bottom > pageTop + height && bottom - top < height) {
          var shift = pageTop + height + repeated - top;
          moved += shift;
          top += shift;
          pageTop += height;
        }
        if (tables[t] === table) placed.push({row: rows[r], page: pageTop, top: top});
      }
    }
    return {moved: moved, rows: placed};
  },

  // Signatures that would start a page of their own take the last two rows of their table
  // with them: an empty row, as high as what is left of the page, goes before those rows.
  keepSignaturesWithRows: function (height) {
    var block = this.signatures;
    if (!block) return;
    var table = block.previousElementSibling;
    if (table && table.tagName === 'CENTER') table = table.lastElementChild;
    if (!table || table.tagName !== 'TABLE') return;
    var laid = this.layPages(height, table, block);
    var body = laid.rows;
    if (body.length < 3) return;
    var last = body[body.length - 1];
    var top = this.top(block) + laid.moved;
    var bottom = this.bottom(block) + laid.moved;
    var pageEnd = last.page + height;
    // Room kept for rounding: the empty row must fit on its page, the rows after it must not.
    if (top >= pageEnd || bottom <= pageEnd - 4) return;
    var first = body[body.length - 2];
    if (first.page !== last.page) return;
    var room = first.page + height - first.top - 4;
    if (room <= 0) return;
    var columns = 0;
    var cells = first.row.cells;
    for (var c = 0; c < cells.length; ++c) columns += cells[c].colSpan;
    var end = document.createElement('tr');
    end.className = 'menu-page-end';
    var cell = document.createElement('td');
    cell.colSpan = columns;
    cell.style.height = room + 'px';
    end.appendChild(cell);
    first.row.parentNode.insertBefore(end, first.row);
  },

  // The header of a table: its first rows as far as their row spans reach, with the row of
  // column numbers under them (1, 2, 3, …) when there is one; or, without spans, its leading
  // rows whose every text is bold. They go into a <thead>, which a printed page repeats.
  repeatHeaders: function (doc) {
    var tables = doc.getElementsByTagName('table');
    for (var t = 0; t < tables.length; ++t) {
      var table = tables[t];
      if (table.tHead) continue;
      var count = this.headerRows(table);
      if (count <= 0 || count >= table.rows.length) continue;
      var head = doc.createElement('thead');
      for (var i = 0; i < count; ++i) head.appendChild(table.rows[0]);
      table.insertBefore(head, table.firstChild);
    }
  },

  headerRows: function (table) {
    var rows = table.rows;
    var reach = -1;
    var count = 0;
    for (var i = 0; i < rows.length; ++i) {
      var cells = rows[i].cells;
      for (var c = 0; c < cells.length; ++c)
        if (cells[c].rowSpan > 1) reach = Math.max(reach, i + cells[c].rowSpan - 1);
      if (i >= reach) {
        count = reach >= 0 ? i + 1 : 0;
        break;
      }
    }
    if (count > 0) return count < rows.length && this.isNumbering(rows[count]) ? count + 1 : count;
    while (count < rows.length && this.isBold(rows[count])) ++count;
    return count;
  },

  isNumbering: function (row) {
    var cells = row.cells;
    if (cells.length < 3) return false;
    for (var c = 0; c < cells.length; ++c)
      if (cells[c].textContent.trim() !== String(c + 1)) return false;
    return true;
  },

  isBold: function (row) {
    var texts = 0;
    var walker = document.createTreeWalker(row, NodeFilter.SHOW_TEXT);
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      if (!node.nodeValue.trim()) continue;
      ++texts;
      var weight = parseInt(getComputedStyle(node.parentNode).fontWeight, 10);
      if (!(weight >= 600)) return false;
    }
    return texts > 0;
  },

  // The signatures under a document: its last table when it is a table of names without rules
  // (class tip4) under a table of rows, with the line breaks before it, in one block that no
  // page break cuts. Returns the block, or null.
  wrapSignatures: function (doc) {
    var signatures = doc.body.lastElementChild;
    while (signatures && signatures.tagName === 'SCRIPT') signatures = signatures.previousElementSibling;
    if (!signatures || signatures.tagName !== 'TABLE' || !signatures.classList.contains('tip4')) return null;
    var above = signatures.previousElementSibling;
    while (above && above.tagName === 'BR') above = above.previousElementSibling;
    // The day's menu centres its tables.
    var table = above && above.tagName === 'CENTER' ? above.lastElementChild : above;
    if (!table || table.tagName !== 'TABLE' || table.rows.length < 2) return null;
    table.classList.add('menu-signed');
    var block = doc.createElement('div');
    block.className = 'menu-signatures';
    doc.body.insertBefore(block, signatures);
    var before = block.previousSibling;
    while (before && (before.nodeName === 'BR' || (before.nodeType === 3 && !before.nodeValue.trim()))) {
      var moved = before;
      before = before.previousSibling;
      block.insertBefore(moved, block.firstChild);
    }
    block.appendChild(signatures);
    return block;
  }
};
