// The table looks: each style's felt and room in both themes, and the neon picture.
import { describe, expect, it } from "vitest";
import { neonSvg, outline } from "./neon";
import { chipInk, feltStyle, groupOf, lineLook, lineSwatch, roomBackground, shapeRounding, STYLE_INFO, TABLE_STYLES } from "./tableLooks";

describe("the table looks", () => {
  it("give every style a room and a felt in both themes", () => {
    for (const style of TABLE_STYLES)
      for (const theme of ["light", "dark"] as const) {
        expect(roomBackground(style, theme)).toMatch(/gradient/);
        expect(feltStyle(style, "green", theme)).toBeTypeOf("object");
      }
  });

  it("keep the carbon style's orange rail in the light theme", () => {
    expect(lineLook("carbon", "light").rail).toBe(lineLook("carbon", "dark").rail);
    expect(lineLook("carbon", "light").felt).not.toBe(lineLook("carbon", "dark").felt);
  });

  it("draw arctic pale in the light theme and dark in the dark theme, the other line styles the other way round", () => {
    expect(lineLook("arctic", "light").felt).toBe("oklch(0.9 0.01 250)");
    expect(lineLook("arctic", "dark").felt).toBe("oklch(0.28 0.015 250)");
    expect(lineLook("goldNoir", "dark").felt).toBe("oklch(0.3 0 0)");
    expect(lineLook("goldNoir", "light").felt).toBe("oklch(0.9 0.02 85)");
  });

  it("take the felt's light colours in the light theme", () => {
    expect(feltStyle("simple", "blue", "light").background).toContain("oklch(0.64 0.09 250)");
    expect(feltStyle("simple", "blue", "dark").border).toBe("18px solid oklch(0.22 0.03 250)");
    expect(feltStyle("neon", "green", "dark")).toEqual({ border: "none", background: "none", boxShadow: "none" });
  });

  it("group the line styles, give the others their own group, and set a shape only where the style has one", () => {
    expect(groupOf("violet")).toBe("lines");
    expect(groupOf("oak")).toBe("oak");
    expect(STYLE_INFO.neon.shape).toBe("stadium");
    expect(STYLE_INFO.simple.shape).toBeNull();
  });

  it("ink chip amounts dark on the light line styles only", () => {
    expect(chipInk("emerald", "light").color).toBe("oklch(0.25 0.05 160)");
    expect(chipInk("emerald", "dark").color).toBe("#ffffff");
    expect(chipInk("oak", "light").color).toBe("#ffffff");
  });

  it("split the carbon swatch between its felt and its rail", () => {
    expect(lineSwatch("carbon")).toBe("linear-gradient(to right, oklch(0.9 0 0) 50%, oklch(0.72 0.18 50) 50%)");
    expect(lineSwatch("violet")).toContain("oklch(0.92 0.04 295)");
    expect(shapeRounding("stadium")).toEqual({ borderRadius: "9999px" });
  });
});

describe("the neon table", () => {
  it("draws the stadium's outline as half circles joined by straight edges, the ellipse as two arcs", () => {
    expect(outline("stadium", 890, 30, 0, 0)).toBe("M30 252.5A222.5 222.5 0 0 1 252.5 30H637.5A222.5 222.5 0 0 1 860 252.5V252.5A222.5 222.5 0 0 1 637.5 475H252.5A222.5 222.5 0 0 1 30 252.5Z");
    expect(outline("ellipse", 890, 0, -6, 22)).toBe("M0 246.5A445 252.5 0 0 1 890 246.5V274.5A445 252.5 0 0 1 0 274.5Z");
  });

  it("reaches 72 px beyond the felt and stretches to fit", () => {
    const svg = neonSvg("dark", "stadium");
    expect(svg).toContain('viewBox="-72 -72 1034 649"');
    expect(svg).toContain('preserveAspectRatio="none"');
    expect(svg).toContain("#4af0ff");
  });
});
