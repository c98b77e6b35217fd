// Rules of the front end's source that no type check sees: no module imports
// itself back through others (the sample modules of browser mode and the modules
// that load them included, by a static, type-only or dynamic import), and no
// module keeps state in its own variables: what a window keeps lives in the
// frame's named stores (frame/stores/), which put it back in one place.
import ts from "typescript";
import { describe, expect, it } from "vitest";

const STORES = "frame/stores/";

// Node's file reading, typed here: the front end's type check knows the browser's library alone.
interface FileSystem {
  readdirSync(path: string, options: { withFileTypes: true }): { name: string; isDirectory(): boolean }[];
  readFileSync(path: string, encoding: "utf8"): string;
}
const fs = (await import(/* @vite-ignore */ `node:${"fs"}`)) as FileSystem;
const SOURCE = `${(import.meta as ImportMeta & { dirname: string }).dirname}/../`;

/** Every module of the source but the tests and benchmarks, by path from src/. */
function modules(folder = ""): [string, string][] {
  return fs.readdirSync(SOURCE + folder, { withFileTypes: true }).flatMap((entry): [string, string][] => {
    const path = folder + entry.name;
    if (entry.isDirectory()) return modules(`${path}/`);
    return /\.tsx?$/.test(entry.name) && !/\.(test|bench)\.tsx?$/.test(entry.name) ? [[path, fs.readFileSync(SOURCE + path, "utf8")]] : [];
  });
}

const sources = new Map(modules());

/** The path of `relative` seen from the folder of `from`, with "." and ".." worked out. */
function joinPath(from: string, relative: string): string {
  const parts = from.split("/").slice(0, -1);
  for (const part of relative.split("/")) {
    if (part === "..") parts.pop();
    else if (part !== ".") parts.push(part);
  }
  return parts.join("/");
}

function resolveImport(from: string, specifier: string): string | null {
  if (!specifier.startsWith(".")) return null;
  const base = joinPath(from, specifier);
  return [base, `${base}.ts`, `${base}.tsx`, `${base}/index.ts`].find((path) => sources.has(path)) ?? null;
}

/** The import circles: each a list of modules, the first imported again by the last. */
function importCircles(): string[][] {
  const imports = new Map<string, string[]>();
  for (const [path, text] of sources) {
    const { importedFiles } = ts.preProcessFile(text, true, true);
    imports.set(path, importedFiles.flatMap(({ fileName }) => resolveImport(path, fileName) ?? []));
  }
  // Tarjan's strongly connected components: a component of more than one module, or a module importing itself, is a circle.
  const index = new Map<string, number>();
  const low = new Map<string, number>();
  const stack: string[] = [];
  const onStack = new Set<string>();
  const circles: string[][] = [];
  const visit = (path: string) => {
    index.set(path, index.size);
    low.set(path, index.get(path)!);
    stack.push(path);
    onStack.add(path);
    for (const next of imports.get(path) ?? []) {
      if (!index.has(next)) {
        visit(next);
        low.set(path, Math.min(low.get(path)!, low.get(next)!));
      } else if (onStack.has(next)) low.set(path, Math.min(low.get(path)!, index.get(next)!));
    }
    if (low.get(path) !== index.get(path)) return;
    const component: string[] = [];
    let member: string;
    do {
      member = stack.pop()!;
      onStack.delete(member);
      component.push(member);
    } while (member !== path);
    if (component.length > 1 || imports.get(path)!.includes(path)) circles.push(component.reverse());
  };
  for (const path of imports.keys()) if (!index.has(path)) visit(path);
  return circles;
}

const MUTATORS = new Set(["set", "add", "delete", "clear", "push", "pop", "shift", "unshift", "splice", "sort", "reverse", "fill"]);

/** The variables declared at a module's top level that hold state: each `let`, and each `const` whose value the module changes. */
function moduleState(path: string, text: string): string[] {
  const file = ts.createSourceFile(path, text, ts.ScriptTarget.Latest, true, path.endsWith(".tsx") ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const declared = new Map<string, boolean>();
  for (const statement of file.statements) {
    if (!ts.isVariableStatement(statement)) continue;
    const constant = (statement.declarationList.flags & ts.NodeFlags.Const) !== 0;
    for (const declaration of statement.declarationList.declarations) if (ts.isIdentifier(declaration.name)) declared.set(declaration.name.text, constant);
  }
  const changed = new Set<string>();
  const rootOf = (node: ts.Expression): ts.Expression => (ts.isPropertyAccessExpression(node) || ts.isElementAccessExpression(node) ? rootOf(node.expression) : node);
  const look = (node: ts.Node): void => {
    if (ts.isCallExpression(node) && ts.isPropertyAccessExpression(node.expression) && MUTATORS.has(node.expression.name.text)) {
      const root = rootOf(node.expression.expression);
      if (ts.isIdentifier(root)) changed.add(root.text);
    }
    const assigned = ts.isBinaryExpression(node) && node.operatorToken.kind >= ts.SyntaxKind.FirstAssignment && node.operatorToken.kind <= ts.SyntaxKind.LastAssignment ? node.left : ts.isDeleteExpression(node) ? node.expression : null;
    if (assigned && assigned !== rootOf(assigned)) {
      const root = rootOf(assigned);
      if (ts.isIdentifier(root)) changed.add(root.text);
    }
    ts.forEachChild(node, look);
  };
  look(file);
  // A part taken from a named store is the store's to keep and put back.
  const fromStore = (name: string) => new RegExp(`\\b${name}\\s*=\\s*\\w+Store\\.(part|cache|keep)\\(`).test(text);
  return [...declared].filter(([name, constant]) => (!constant || changed.has(name)) && !fromStore(name)).map(([name]) => name);
}

describe("the front end's source", () => {
  it("holds no import circles", () => {
    expect(sources.size).toBeGreaterThan(100);
    expect(importCircles()).toEqual([]);
  });

  it("keeps no state in module variables outside the frame's stores", () => {
    const found = [...sources].filter(([path]) => !path.startsWith(STORES)).flatMap(([path, text]) => moduleState(path, text).map((name) => `${path}: ${name}`));
    expect(found).toEqual([]);
  });
});
