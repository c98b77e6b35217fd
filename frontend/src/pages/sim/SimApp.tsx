// The table simulator's own page, shown by the simulator process.

/** The simulator's window. */
export function SimApp() {
  return (
    <main className="h-full bg-app p-8 text-text">
      <h1 className="text-2xl font-semibold">Table simulator</h1>
    </main>
  );
}
